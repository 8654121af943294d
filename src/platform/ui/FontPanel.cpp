/*
 * Builds a tool window of three lists (families, the faces of one family, and preset sizes) and
 * passes each user choice to the font manager. The manager's selection-changed callback runs
 * showSelectedFont(), which reselects the rows and refills the faces with signals blocked, so
 * showing a font never sends a choice back. A choice therefore goes out through the manager once
 * and comes back as a quiet refresh. The destructor removes the callback.
 */
#include "platform/ui/FontPanel.h"

#include "platform/ui/FontManager.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <cmath>

namespace platform {

namespace {

// The sizes offered in the size list; a font of any other size leaves no size row selected.
const int kSizes[] = {9, 10, 11, 12, 13, 14, 18, 24, 36, 48, 64, 72, 96, 144, 288};

// Selects the row showing `text`, without telling anyone.
void selectRow(QListWidget* list, const QString& text)
{
    // Blocked so that selecting from code sends no currentTextChanged, which would send a choice
    // back to the manager and through it call this refresh again.
    const QSignalBlocker quiet(list);
    // MatchFixedString matches the whole text without regard to case.
    const auto found = list->findItems(text, Qt::MatchFixedString);
    // When no row matches, the current item is cleared so that no stale row stays selected.
    list->setCurrentItem(found.isEmpty() ? nullptr : found.first());
    if (!found.isEmpty())
        list->scrollToItem(found.first());
}

} // namespace

FontPanel& FontPanel::shared()
{
    // Created on the first call over the shared manager and not destroyed by this code.
    static FontPanel* panel = new FontPanel(FontManager::shared());
    return *panel;
}

FontPanel::FontPanel(FontManager& manager, QWidget* parent)
    : QWidget(parent, Qt::Tool), manager_(manager), families_(new QListWidget(this)), faces_(new QListWidget(this)),
      sizes_(new QListWidget(this)), sizeTitle_(new QLabel(tr("Size"), this))
{
    setWindowTitle(tr("Fonts"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Family"), this), 0, 0);
    grid->addWidget(new QLabel(tr("Typeface"), this), 0, 1);
    grid->addWidget(sizeTitle_, 0, 2);
    grid->addWidget(families_, 1, 0);
    grid->addWidget(faces_, 1, 1);
    grid->addWidget(sizes_, 1, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 1);
    families_->addItems(QFontDatabase::families());
    for (int size : kSizes)
        sizes_->addItem(QString::number(size));
    resize(460, 300);

    // Fills the faces quietly before sending the family, so no face choice is sent for the new
    // list; chooseFamily() then updates the selected font, whose callback reselects all three
    // lists.
    connect(families_, &QListWidget::currentTextChanged, this, [this](const QString& family) {
        if (family.isEmpty())
            return;
        fillFaces(family);
        manager_.chooseFamily(family);
    });
    connect(faces_, &QListWidget::currentTextChanged, this, [this](const QString& face) {
        if (!face.isEmpty())
            manager_.chooseFace(face);
    });
    // Clearing the selection sends empty text, which does not parse and so sends nothing.
    connect(sizes_, &QListWidget::currentTextChanged, this, [this](const QString& size) {
        bool ok = false;
        const double points = size.toDouble(&ok);
        if (ok)
            manager_.chooseSize(points);
    });
    // showSelectedFont() has to be told apart from user choices, which is why every list change it
    // makes is done with signals blocked.
    manager_.setOnSelectionChanged([this] { showSelectedFont(); });
    showSelectedFont();
}

FontPanel::~FontPanel()
{
    // Clears the callback so that the manager does not call into a destroyed panel.
    manager_.setOnSelectionChanged(nullptr);
}

void FontPanel::setValidModes(int mask)
{
    modes_ = mask;
    // Of the mode bits only SizeMode changes what is shown; the others are only stored.
    const bool sizes = (mask & SizeMode) != 0;
    sizes_->setVisible(sizes);
    sizeTitle_->setVisible(sizes);
}

void FontPanel::makeKeyAndOrderFront()
{
    show();
    raise();
    activateWindow();
}

void FontPanel::orderOut()
{
    hide();
}

void FontPanel::fillFaces(const QString& family)
{
    // Blocked so that clearing and refilling the list sends no face choice for each change of
    // current row.
    const QSignalBlocker quiet(faces_);
    faces_->clear();
    faces_->addItems(QFontDatabase::styles(family));
}

void FontPanel::showSelectedFont()
{
    const QFont font = manager_.selectedFont();
    const QString family = font.family();
    selectRow(families_, family);
    fillFaces(family);
    // A font without a style name is matched by the style string Qt derives from its weight and
    // slant.
    selectRow(faces_, font.styleName().isEmpty() ? QFontDatabase::styleString(font) : font.styleName());
    const double size = font.pointSizeF();
    // The size is rounded to a whole point, so 12.4 selects the row 12; a font without a point
    // size (pointSizeF() not above 0) gives empty text and selects no row.
    selectRow(sizes_, size > 0 ? QString::number(std::lround(size)) : QString());
}

} // namespace platform
