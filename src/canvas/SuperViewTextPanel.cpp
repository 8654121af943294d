/*
 * Forwards the four text panel commands to textpanel and ignores the sender; without textpanel
 * each does nothing.
 */
#include "canvas/SuperView.h"

#include "canvas/TextPanel.h"

void SuperView::btnTextView(QObject*)
{
    if (textpanel)
        textpanel->btnTextView();
}

void SuperView::btnOKTextView(QObject*)
{
    if (textpanel)
        textpanel->btnOKTextView();
}

void SuperView::btnCancelTextView(QObject*)
{
    if (textpanel)
        textpanel->btnCancelTextView();
}

void SuperView::btnRemoveText(QObject*)
{
    if (textpanel)
        textpanel->btnRemoveText();
}
