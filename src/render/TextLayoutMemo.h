#pragma once

#include "render/TextLayout.h"

#include <QFont>
#include <QString>
#include <optional>

// The last text layout and what it was made from. A layout depends on its text, font, alignment and
// width alone, so asking again with the same four gives the kept result instead of laying out again.
class TextLayoutMemo {
public:
    // layoutText(text, font, align, maxWidth), made only when one of the four differs from the last call's.
    const std::optional<TextLayoutResult>& layout(const QString& text, const QFont& font, int align,
                                                  double maxWidth = kTextLayoutWidth);

    // Whether the last call laid the text out afresh.
    bool fresh() const { return fresh_; }

private:
    struct Inputs {
        QString text;
        QFont font;
        int align = 0;
        double maxWidth = kTextLayoutWidth;
    };
    std::optional<Inputs> inputs_;
    std::optional<TextLayoutResult> result_;
    bool fresh_ = false;
};
