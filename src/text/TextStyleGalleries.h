#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class AssetCollectionView;
class AssetCollectionViewNode;
class TextStyleViewController;
class TextStyleWindow;
class QObject;

namespace platform {
class Button;
class NotificationCenter;
class SegmentedControl;
class View;
struct Notification;
} // namespace platform

// The text-style half of the effect controller: the fill (In), outline (Out) and whole-style (All)
// galleries, the panel of the first two and every gallery operation. A press on an icon applies its
// style to the selected text object; Save writes that object's style over the selected style, Add
// copies the gallery's first style, Remove deletes the selected one. Built-in styles are never
// written or deleted: saving one writes a copy of the same name into the user's folder, which takes
// its place in the gallery. Failures beep and leave a line in the system log. Main thread only.
class TextStyleGalleries {
public:
    // What the galleries reach of the text objects and the rest of the editor.
    struct Links {
        // The container whose readers and writer apply and save styles.
        AssetCollectionView* acv = nullptr;
        // The selected text object, or none.
        std::function<AssetCollectionViewNode*()> getSelectTextNodeView;
        // Copies the selected object into the editing mirror and has the inspector, when it is
        // open, read it again.
        std::function<void()> upTextNodeViewToMiddleTextView;
        // Marks the picture changed.
        std::function<void()> markChanged;
        // The view whose window the In/Out panel is placed against (the canvas).
        platform::View* canvas = nullptr;
        // Where the current kind is kept, when the galleries do not keep it themselves.
        std::function<int()> ntextstyletype;
        std::function<void(int)> setNtextstyletype;
        // The folders and pictures the user chose fill pictures from; a style's picture is looked
        // for there when it is not a built-in texture.
        std::function<QStringList()> chosenPictures;
    };

    TextStyleGalleries(platform::NotificationCenter& notifications, Links links);
    ~TextStyleGalleries();

    // Builds the three galleries and their buttons: the All gallery at (375, 2, 220, height - 8) in
    // the text panel `tmview`, the other two in the panel; lists every folder; the All kind is current.
    void upWhenAppLoadFinish(platform::View* tmview);

    int ntextstyletype() const;
    void setNtextstyletype(int kind);
    // The gallery of the current kind: In for 0, Out for 1, All for any other value.
    TextStyleViewController& getCurTsvc() const;
    TextStyleViewController& textsvcin() const { return *textsvcin_; }
    TextStyleViewController& textsvcout() const { return *textsvcout_; }
    TextStyleViewController& textsvcall() const { return *textsvcall_; }
    TextStyleWindow& textWindow() const { return *textWindow_; }
    int getSelectTextStyleIndnex() const;

    // A press on an icon: it becomes the current gallery's selection and its style is applied.
    void updateSelectTextStyleItem(const platform::Notification& notification);
    // Applies the style file at `path` to the selected text object with the current kind's reader,
    // keeping the object's text and frame; without a selected object every icon is deselected.
    void selectTextStylePath(const QString& path);

    // Actions.
    void saveTextStyle(QObject* sender = nullptr);
    void addTextStyle(QObject* sender = nullptr);
    void removeTextStyle(QObject* sender = nullptr);
    // Shows the panel with the In gallery, centred above the In button, and makes In current.
    void btnTextStyleIn(QObject* sender = nullptr);
    // The panel's In/Out switch: its state becomes the current kind, and that kind's gallery shows.
    void btnChangeTextStyleType(QObject* sender = nullptr);

    // The buttons, for the interface and its tests.
    platform::Button* btntextin() const { return btntextin_.get(); }
    platform::SegmentedControl* typeSwitch() const { return typeSwitch_.get(); }

private:
    struct Buttons;
    // Shows the In or the Out gallery in the panel.
    void showPanelGallery(int kind);
    void fail(const QString& line);

    platform::NotificationCenter& notifications_;
    Links links_;
    int ntextstyletype_ = 2;
    std::unique_ptr<TextStyleWindow> textWindow_;
    std::unique_ptr<TextStyleViewController> textsvcin_;
    std::unique_ptr<TextStyleViewController> textsvcout_;
    std::unique_ptr<TextStyleViewController> textsvcall_;
    std::unique_ptr<platform::Button> btntextin_;
    std::unique_ptr<platform::SegmentedControl> typeSwitch_;
    std::unique_ptr<Buttons> buttons_;
};
