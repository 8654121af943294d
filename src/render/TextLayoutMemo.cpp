#include "render/TextLayoutMemo.h"

const std::optional<TextLayoutResult>& TextLayoutMemo::layout(const QString& text, const QFont& font, int align)
{
    fresh_ = !inputs_ || inputs_->text != text || inputs_->align != align || inputs_->font != font;
    if (fresh_) {
        result_ = layoutText(text, font, align);
        inputs_ = Inputs{text, font, align};
    }
    return result_;
}
