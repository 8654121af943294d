#include "sharing/ExportWindowController.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The export sheet's widgets, made once with the controller in place of an interface file.

namespace {

constexpr int kWebWidth = 480;
constexpr int kWebHeight = 300;
constexpr int kFieldWidth = 70;
constexpr int kSpinnerWidth = 120;
constexpr int kSpinnerHeight = 16;
constexpr int kBarInset = 20;

// Escape closes the sheet the way its Close button does; the fields ignore it, so it reaches here.
class ExportSheet : public QWidget {
public:
    explicit ExportSheet(std::function<void()> onEscape) : onEscape_(std::move(onEscape))
    {
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape) {
            onEscape_();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    std::function<void()> onEscape_;
};

QPushButton* makeButton(const QString& title, QWidget* parent, bool checkable, std::function<void()> action)
{
    auto* button = new QPushButton(title, parent);
    button->setCheckable(checkable);
    button->setFocusPolicy(Qt::NoFocus);
    QObject::connect(button, &QPushButton::clicked, button, [action = std::move(action)] { action(); });
    return button;
}

QLineEdit* makeField(QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setFixedWidth(kFieldWidth);
    return field;
}

// An original/custom choice with its two fields; the choice lies in a row (disk) or a column (mail).
QWidget* makeSizeChoice(const QString& title, QButtonGroup*& group, QLineEdit*& width, QLineEdit*& height,
                        bool inColumns, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(title, box), 0, 0, 1, 4);
    group = new QButtonGroup(box);
    auto* original = new QRadioButton(QStringLiteral("Original size"), box);
    auto* custom = new QRadioButton(QStringLiteral("Custom size"), box);
    group->addButton(original, 0);
    group->addButton(custom, 1);
    original->setChecked(true);
    width = makeField(box);
    height = makeField(box);
    grid->addWidget(original, 1, 0);
    grid->addWidget(custom, inColumns ? 1 : 2, inColumns ? 1 : 0);
    auto* fields = new QHBoxLayout;
    fields->addWidget(width);
    fields->addWidget(new QLabel(QStringLiteral("×"), box));
    fields->addWidget(height);
    fields->addWidget(new QLabel(QStringLiteral("pixels"), box));
    fields->addStretch();
    grid->addLayout(fields, 3, 0, 1, 4);
    return box;
}

} // namespace

void ExportWindowController::buildSheet()
{
    window_ = new ExportSheet([this] { twCancel(); });
    auto* column = new QVBoxLayout(window_);

    auto* modes = new QHBoxLayout;
    btndisk = makeButton(QStringLiteral("Disk"), window_, false, [this] { btnDisk(); });
    btnprint = makeButton(QStringLiteral("Print"), window_, false, [this] { btnPrint(); });
    btnemail = makeButton(QStringLiteral("Mail"), window_, true, [this] { btnEmail(nullptr); });
    btnflikr = makeButton(QStringLiteral("Flickr"), window_, true, [this] { btnFlickr(nullptr); });
    btnfacebook = makeButton(QStringLiteral("Facebook"), window_, true, [this] { btnFacebook(nullptr); });
    for (QPushButton* button : {btndisk, btnprint, btnemail, btnflikr, btnfacebook})
        modes->addWidget(button);
    column->addLayout(modes);

    // The information text lies over the middle of the web area.
    webArea_ = new QGridLayout;
    webView = new QFrame(window_);
    webView->setFixedSize(kWebWidth, kWebHeight);
    // The area keeps its place while hidden, so the sheet does not jump when a login page shows.
    QSizePolicy keepsPlace = webView->sizePolicy();
    keepsPlace.setRetainSizeWhenHidden(true);
    webView->setSizePolicy(keepsPlace);
    ibtextinfo = new QLabel(window_);
    webArea_->addWidget(webView, 0, 0);
    webArea_->addWidget(ibtextinfo, 0, 0, Qt::AlignCenter);
    column->addLayout(webArea_);

    auto* sizes = new QHBoxLayout;
    sizes->addWidget(
        makeSizeChoice(QStringLiteral("Size of the saved file"), ibmatrix, ibwidth, ibheight, true, window_), 0,
        Qt::AlignTop);
    sizes->addWidget(makeSizeChoice(QStringLiteral("Size for mail and uploads"), ibmatrixexp, ibwidthexp, ibheightexp,
                                    false, window_),
                     0, Qt::AlignTop);
    column->addLayout(sizes);
    QObject::connect(ibmatrix, &QButtonGroup::idClicked, window_, [this] { btnChooseSizeQuality(); });
    QObject::connect(ibmatrixexp, &QButtonGroup::idClicked, window_, [this] { btnChooseSize(); });
    // textEdited comes from the user's typing only, so the controller's own writes never come back.
    for (QLineEdit* field : {ibwidth, ibheight, ibwidthexp, ibheightexp})
        QObject::connect(field, &QLineEdit::textEdited, window_, [this, field] { textDidChange(field); });

    auto* bottom = new QHBoxLayout;
    ibfblogout = makeButton(QStringLiteral("Log Out"), window_, false, [this] { logoutfb(); });
    ibupload = makeButton(QStringLiteral("Upload"), window_, false, [this] { upload(); });
    auto* close = makeButton(QStringLiteral("Close"), window_, false, [this] { twCancel(); });
    bottom->addWidget(ibfblogout);
    bottom->addStretch();
    bottom->addWidget(ibupload);
    bottom->addWidget(close);
    column->addLayout(bottom);
}

void ExportWindowController::placeShareViews(QWidget* web, QWidget* spinner, QWidget* bar)
{
    web->setFixedSize(kWebWidth, kWebHeight);
    webArea_->addWidget(web, 0, 0);
    // The spinner is moved out of sight by hand between loads, so no layout may place it back.
    spinner->setParent(webView);
    spinner->setGeometry((kWebWidth - kSpinnerWidth) / 2, (kWebHeight - kSpinnerHeight) / 2, kSpinnerWidth,
                         kSpinnerHeight);
    bar->setFixedWidth(kWebWidth - 2 * kBarInset);
    webArea_->addWidget(bar, 0, 0, Qt::AlignHCenter | Qt::AlignBottom);
}
