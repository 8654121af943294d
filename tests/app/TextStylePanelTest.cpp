/*
 * Checks that the text style galleries start on type 2, each listing at least ten built-in styles,
 * and that the in-style button switches to type 0 and shows the style window. The main window
 * losing and then regaining key status hides that window and returns the type to 2.
 */
#include "ShellFakes.h"

#include "app/MainInterface.h"
#include "app/MainWindow.h"
#include "text/TextStyleGalleries.h"
#include "text/TextStyleViewController.h"
#include "text/TextStyleWindow.h"

#include <gtest/gtest.h>

TEST(TextStylePanel, TheMainWindowBecomingKeyHidesThePanelAndMakesTheWholeStylesCurrent)
{
    shellfakes::Services fakes;
    const auto ui = loadMainInterface(fakes.services, defaultMetrics, fakes.print);
    TextStyleGalleries& styles = *ui->editor->textStyles;
    EXPECT_EQ(styles.ntextstyletype(), 2);
    for (TextStyleViewController* gallery : {&styles.textsvcin(), &styles.textsvcout(), &styles.textsvcall()})
        EXPECT_GE(gallery->count(), 10) << "the built-in styles are listed at launch";

    styles.btnTextStyleIn();
    EXPECT_EQ(styles.ntextstyletype(), 0);
    EXPECT_TRUE(styles.textWindow().isVisible());

    // Dropping key status first makes the next call a real transition into key.
    ui->window->setKeyWindow(false);
    ui->window->setKeyWindow(true);
    EXPECT_FALSE(styles.textWindow().isVisible());
    EXPECT_EQ(styles.ntextstyletype(), 2);
}
