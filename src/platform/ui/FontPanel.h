#pragma once

#include <QWidget>

class QListWidget;
class QLabel;

namespace platform {

class FontManager;

// The font panel: a tool window listing the families, the faces of the chosen family and, in size
// mode, a list of sizes. Choices go to the font manager, which sends them on; the panel shows the
// manager's selected font.
class FontPanel : public QWidget {
public:
    // What the panel offers, as a mask of these modes.
    enum Mode { FaceMode = 1, SizeMode = 2, CollectionMode = 4 };

    static FontPanel& shared();

    explicit FontPanel(FontManager& manager, QWidget* parent = nullptr);
    ~FontPanel() override;

    void setValidModes(int mask);
    int validModes() const { return modes_; }

    // Brings the panel forward as the key window, or hides it.
    void makeKeyAndOrderFront();
    void orderOut();

    // For tests: the lists as the user sees them.
    QListWidget* familyList() const { return families_; }
    QListWidget* faceList() const { return faces_; }
    QListWidget* sizeList() const { return sizes_; }

private:
    void showSelectedFont();
    void fillFaces(const QString& family);

    FontManager& manager_;
    QListWidget* families_;
    QListWidget* faces_;
    QListWidget* sizes_;
    QLabel* sizeTitle_;
    int modes_ = FaceMode | SizeMode | CollectionMode;
};

} // namespace platform
