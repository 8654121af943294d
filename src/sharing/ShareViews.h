#pragma once

#include "platform/services/WebArea.h"

#include <QPointer>
#include <QProgressBar>
#include <QString>
#include <functional>
#include <memory>

// What an upload object needs of the export sheet whose web area its views lie over.
struct SheetHooks {
    std::function<bool()> webAreaHidden;
    std::function<void()> showStaticWebView;
    std::function<void()> hideStaticWebView;
    // An upload has ended, sent or not, and its end has been told: the file it read (`sent`) is not
    // needed any more.
    std::function<void(const QString& sent)> uploadEnded;
};

// The views of one upload object: its web area, the spinner shown while a page loads and the bar of an
// upload's progress. They are made without a parent for the export sheet to place in its web area's
// cell; those it never took are deleted with this object.
class ShareViews {
public:
    explicit ShareViews(std::unique_ptr<platform::WebArea> web);
    ~ShareViews();
    ShareViews(const ShareViews&) = delete;
    ShareViews& operator=(const ShareViews&) = delete;

    platform::WebArea* web() const { return web_; }
    QProgressBar* spinner() const { return spinner_; }
    QProgressBar* bar() const { return bar_; }

    void startSpinner();
    void stopSpinner();
    bool spinnerRunning() const;
    void hideSpinner();

    void showBar();
    // Moves the bar to sent / total; totals of 0 or less (the end of a transfer) and steps back are left
    // out. A transfer all but complete hides the bar.
    void setBarProgress(qint64 sent, qint64 total);
    // Hides the bar and puts it back to 0.
    void resetBar();

    static constexpr int BarSteps = 1000;

private:
    QPointer<platform::WebArea> web_;
    QPointer<QProgressBar> spinner_;
    QPointer<QProgressBar> bar_;
};
