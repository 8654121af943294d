#pragma once

#include "render/TextLayout.h"

#include <QFont>
#include <QString>
#include <optional>

// The last text layout and what it was made from. A layout depends on its text, font and alignment
// alone, so asking again with the same three gives the kept result instead of laying out again.
class TextLayoutMemo {
public:
    // layoutText(text, font, align), made only when one of the three differs from the last call's.
    const std::optional<TextLayoutResult>& layout(const QString& text, const QFont& font, int align);

    // Whether the last call laid the text out afresh.
    bool fresh() const { return fresh_; }

private:
    struct Inputs {
        QString text;
        QFont font;
        int align = 0;
    };
    std::optional<Inputs> inputs_;
    std::optional<TextLayoutResult> result_;
    bool fresh_ = false;
};
