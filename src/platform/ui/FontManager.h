#pragma once

#include <QFont>
#include <QString>
#include <functional>
#include <optional>

namespace platform {

// The font manager shared by the program: the font the font panel shows, and the change the user
// made there last, which the receiver of that change applies to its own font with convertFont().
class FontManager {
public:
    static FontManager& shared();

    // The panel's font; `isMultiple` says the selection holds several fonts.
    QFont selectedFont() const { return selected_; }
    bool isMultiple() const { return multiple_; }
    // Shows `font` in the panel (no change is sent).
    void setSelectedFont(const QFont& font, bool isMultiple);

    // The receiver of the panel's changes; `owner` names it so that only it can leave again.
    using ChangeTarget = std::function<void(FontManager&)>;
    void setTarget(const void* owner, ChangeTarget target);
    void clearTarget(const void* owner);

    // `font` with the user's last change made to it: another family, face or size. A family the
    // system lists but cannot open leaves the font as it was.
    QFont convertFont(const QFont& font) const;

    // The panel's choices: each becomes the last change, updates the selected font and is sent to
    // the target.
    void chooseFamily(const QString& family);
    void chooseFace(const QString& face);
    void chooseSize(double points);

    // Runs after the selected font changed (the panel follows it).
    void setOnSelectionChanged(std::function<void()> onChange) { onSelectionChanged_ = std::move(onChange); }

private:
    struct Change {
        std::optional<QString> family;
        std::optional<QString> face;
        std::optional<double> size;
    };

    void apply(Change change);

    QFont selected_;
    bool multiple_ = false;
    Change last_;
    const void* owner_ = nullptr;
    ChangeTarget target_;
    std::function<void()> onSelectionChanged_;
};

} // namespace platform
