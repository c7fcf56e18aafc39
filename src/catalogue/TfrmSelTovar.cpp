/*
 * Lets the user pick one goods item in a GroupGoodsBrowser. Showing opens the browser and moves it
 * to the host's GroupID and TovarID. Activating a goods item accepts, and Ctrl+F moves the browser
 * to the item found by TfrmSearchTovar. done() stores the browser's current goods in TovarID and
 * then closes the browser.
 */
#include "TfrmSelTovar.h"

#include "ChooseButtons.h"
#include "GroupGoodsBrowser.h"
#include "TfrmSearchTovar.h"
#include "common/Language.h"
#include "platform/data/DatabaseError.h"
#include "platform/ui/MessageBoxApp.h"
#include "shell/Session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>

TfrmSelTovar::TfrmSelTovar(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("frmSelTovar"));
    setWindowTitle(QStringLiteral("Выбор товара"));
    m_browser = new GroupGoodsBrowser(m_session, this);
    auto *hint = new QLabel(QStringLiteral("<Ctrl-F> - поиск"), this);
    hint->setObjectName(QStringLiteral("lbSearchHint"));
    QHBoxLayout *buttons = NewChooseButtons(this, hint);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_browser, 1);
    layout->addLayout(buttons);
    resize(800, 480);
    connect(m_browser, &GroupGoodsBrowser::goodsActivated, this, &QDialog::accept);
    auto *find = new QShortcut(QKeySequence(QStringLiteral("Ctrl+F")), this);
    connect(find, &QShortcut::activated, this, &TfrmSelTovar::search);
    TranslateForm(this);
}

void TfrmSelTovar::showEvent(QShowEvent *event)
{
    try {
        m_browser->open();
        // Inside the try so a failure in opening or positioning is reported while the dialog still
        // shows.
        m_browser->moveTo(GroupID, TovarID);
    } catch (const DatabaseError &error) {
        MessageBoxApp(error.message(), QMessageBox::Ok, QMessageBox::Critical, QMessageBox::NoButton, this);
    }
    QDialog::showEvent(event);
}

void TfrmSelTovar::search()
{
    TfrmSearchTovar searchDialog(m_session, this);
    if (searchDialog.exec() == QDialog::Accepted)
        m_browser->moveTo(searchDialog.GroupID, searchDialog.TovarID);
}

void TfrmSelTovar::done(int result)
{
    // Runs for any result, so TovarID takes the browser's current goods on Cancel as well; GroupID
    // is never written back.
    TovarID = m_browser->currentGoodsId();
    m_browser->close();
    QDialog::done(result);
}
