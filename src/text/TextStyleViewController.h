#pragma once

#include "text/TextStyleEntry.h"

#include <QImage>
#include <QString>
#include <memory>
#include <vector>

class TextStyleCollectionView;
class TextViewBox;

namespace platform {
class NotificationCenter;
struct Rect;
template <class Result> class PolledJob;
} // namespace platform

// One text-style gallery: the styles of a built-in folder and its user folder, one icon each.
class TextStyleViewController {
public:
    TextStyleViewController(const platform::Rect& frame, platform::NotificationCenter& notifications);
    ~TextStyleViewController();

    // Starts empty, listing no folder.
    void awakeFromNib();

    // The view that shows the icons; whoever places the gallery adds it to a superview.
    TextStyleCollectionView* getCollectionView() const { return collectionView_.get(); }

    // Remembers the folders and lists them.
    void loadTextStyleTemplate(const QString& builtIn, const QString& user);
    const QString& strpath() const { return strpath_; }
    const QString& userpath() const { return userpath_; }
    // Lists the folders again; a folder that cannot be listed adds nothing. The icons follow from a
    // worker: a style folder may hold any file, and reading one must not hold the window.
    void gatherContents();
    // The icons of the last listing are still being read.
    bool isReadingIcons() const { return iconRead_ != nullptr; }

    // Replaces every icon with one per entry, none selected.
    void updateIcons(std::vector<TextStyleEntry> entries);
    const std::vector<TextStyleEntry>& getTexticons() const { return texticons_; }
    // Changes one entry in place, its icon included, keeping the selection.
    void replaceEntry(int index, const TextStyleEntry& entry);

    int count() const { return int(texticons_.size()); }
    TextViewBox* box(int index) const;
    // The position of a box of this gallery, -1 for any other object.
    int indexOfBox(const void* box) const;
    // The first selected icon, -1 when none.
    int selectedIndex() const;
    // Every selected icon loses its frame and its selection.
    void deselectAll();

private:
    platform::NotificationCenter& notifications_;
    std::unique_ptr<TextStyleCollectionView> collectionView_;
    QString strpath_;
    QString userpath_;
    std::vector<TextStyleEntry> texticons_;
    // Last: destroyed first, joining its worker.
    std::unique_ptr<platform::PolledJob<std::vector<QImage>>> iconRead_;
};
