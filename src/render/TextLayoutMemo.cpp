/*
 * Lays text out again only when its text, font, alignment or width differs from the previous call.
 */
#include "render/TextLayoutMemo.h"

const std::optional<TextLayoutResult>& TextLayoutMemo::layout(const QString& text, const QFont& font, int align,
                                                              double maxWidth)
{
    fresh_ = !inputs_ || inputs_->text != text || inputs_->align != align || inputs_->font != font ||
             inputs_->maxWidth != maxWidth;
    if (fresh_) {
        result_ = layoutText(text, font, align, maxWidth);
        // The inputs are recorded even when layoutText returned nothing, so repeating those inputs
        // does not lay the text out again.
        inputs_ = Inputs{text, font, align, maxWidth};
    }
    return result_;
}
