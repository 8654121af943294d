#include "platform/ui/FontManager.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <cmath>

namespace platform {

namespace {

// The system can open `family`: what it resolves the font to is that family.
bool opens(const QFont& font, const QString& family)
{
    return QFontInfo(font).family().compare(family, Qt::CaseInsensitive) == 0;
}

// `font` in the face `face` of its family, when the family has it.
bool setFace(QFont& font, const QString& face)
{
    const QString family = font.family();
    if (!QFontDatabase::styles(family).contains(face))
        return false;
    const double size = font.pointSizeF();
    QFont faced = QFontDatabase::font(family, face, 12);
    faced.setStyleName(face);
    if (size > 0)
        faced.setPointSizeF(size);
    font = faced;
    return true;
}

} // namespace

FontManager& FontManager::shared()
{
    static FontManager manager;
    return manager;
}

void FontManager::setSelectedFont(const QFont& font, bool isMultiple)
{
    selected_ = font;
    multiple_ = isMultiple;
    if (onSelectionChanged_)
        onSelectionChanged_();
}

void FontManager::setTarget(const void* owner, ChangeTarget target)
{
    owner_ = owner;
    target_ = std::move(target);
}

void FontManager::clearTarget(const void* owner)
{
    if (owner != owner_)
        return;
    owner_ = nullptr;
    target_ = nullptr;
}

QFont FontManager::convertFont(const QFont& font) const
{
    QFont converted = font;
    if (last_.family) {
        const QString face = font.styleName();
        converted.setFamily(*last_.family);
        converted.setStyleName(QString());
        if (!opens(converted, *last_.family))
            return font;
        // Keep the face where the new family has one of that name; weight and slant stay otherwise.
        if (!face.isEmpty())
            setFace(converted, face);
    }
    if (last_.face && !setFace(converted, *last_.face))
        return font;
    if (last_.size && std::isfinite(*last_.size) && *last_.size > 0)
        converted.setPointSizeF(*last_.size);
    return converted;
}

void FontManager::chooseFamily(const QString& family)
{
    apply({family, std::nullopt, std::nullopt});
}

void FontManager::chooseFace(const QString& face)
{
    apply({std::nullopt, face, std::nullopt});
}

void FontManager::chooseSize(double points)
{
    apply({std::nullopt, std::nullopt, points});
}

void FontManager::apply(Change change)
{
    last_ = std::move(change);
    setSelectedFont(convertFont(selected_), false);
    // The target may replace itself while it runs.
    if (ChangeTarget target = target_)
        target(*this);
}

} // namespace platform
