/*
 * Opens the document windows through the window host. attach registers openers for the document
 * journal, stock summary, goods search, moves journal and document search. Each opener creates its
 * window inside the host's openChild under a fixed key, or under "document:<id>" for an editor.
 * Every entry point returns at once when there is no host, but openEditor still emits
 * editorRequested first. Moves journals the desk creates follow its warehouseChanged signal, and a
 * stock summary's stocktake request opens through openStocktake.
 */
#include "DocumentDesk.h"
#include "shell/Session.h"

#include "TfrmDocument.h"
#include "TfrmJournalDocs.h"
#include "TfrmJournalMoves.h"
#include "TfrmPoiskDoc.h"
#include "TfrmPoiskTovar.h"
#include "TfrmStocktake.h"
#include "catalogue/TfrmSelSklad.h"
#include "catalogue/TfrmSvodNalich.h"
#include "platform/ui/MessageBoxApp.h"
#include "shell/WindowHost.h"

#include <QComboBox>

DocumentDesk::DocumentDesk(Session &session, WindowHost *host, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_host(host)
{
}

DocumentDesk::~DocumentDesk()
{
    // The document search dialog is created lazily by its opener in attach and deleted here.
    delete m_documentSearch;
}

void DocumentDesk::attach()
{
    // Nothing is registered without a host. The openers capture the desk, so it must outlive them.
    if (!m_host)
        return;
    m_host->setOpener(QStringLiteral("acDocsJournal"), [this]() { openJournal(); });
    m_host->setOpener(QStringLiteral("acSvodNalich"), [this]() { openStockJournal(); });
    // A goods item searched in documents: the chosen document opens in its editor.
    m_host->setOpener(QStringLiteral("acPoiskTovar"), [this]() {
        const int id = TfrmPoiskTovar::ChooseDocument(m_session, m_host->dialogParent());
        // A negative id means no document was chosen.
        if (id >= 0)
            openEditor(id, false, false);
    });
    m_host->setOpener(QStringLiteral("acJournalMoves"), [this]() {
        m_host->openChild(QStringLiteral("journalMoves"), [this]() -> QWidget * {
            auto *journal = new TfrmJournalMoves(m_session);
            // Each moves journal created here follows the desk's later warehouse changes.
            connect(this, &DocumentDesk::warehouseChanged, journal, &TfrmJournalMoves::followWarehouse);
            return journal;
        });
    });
    // The search keeps its ticks and its last result from one opening to the next.
    m_host->setOpener(QStringLiteral("acPoiskDoc"), [this]() {
        // Created on first use and then kept, so later openings reuse the same dialog with its
        // state.
        if (!m_documentSearch)
            m_documentSearch = new TfrmPoiskDoc(m_session, m_host->dialogParent());
        const int id = m_documentSearch->chooseDocument();
        if (id >= 0)
            openEditor(id, false, false);
    });
}

void DocumentDesk::openEditor(int docId, bool isNew, bool filledOnServer)
{
    // Emitted before the host check, so listeners hear of the request even when no window can
    // open.
    emit editorRequested(docId, isNew, filledOnServer);
    if (!m_host)
        return;
    m_host->openChild(QStringLiteral("document:%1").arg(docId), [&]() -> QWidget * {
        auto *editor = new TfrmDocument(m_session, docId, isNew, filledOnServer, this);
        // A document whose load fails is deleted and nullptr goes back to the host. editorOpened
        // is emitted only for an editor that loaded.
        if (!editor->load()) {
            delete editor;
            return nullptr;
        }
        emit editorOpened(editor);
        return editor;
    });
}

void DocumentDesk::openJournal()
{
    if (m_host)
        m_host->openChild(QStringLiteral("journal"), [this]() -> QWidget * { return new TfrmJournalDocs(*this); });
}

void DocumentDesk::openStockJournal()
{
    if (!m_host)
        return;
    m_host->openChild(QStringLiteral("stockJournal"), [this]() -> QWidget * {
        auto *journal = new TfrmSvodNalich(m_session);
        // A stocktake asked for from the summary goes through openStocktake and its warehouse
        // check.
        connect(journal, &TfrmSvodNalich::stocktakeRequested, this, &DocumentDesk::openStocktake);
        return journal;
    });
}

void DocumentDesk::openStocktake()
{
    if (!m_host)
        return;
    // A stocktake counts one warehouse.
    if (m_session.TGL.SkladId == -2) {
        MessageBoxApp(QStringLiteral("Инвентаризация проводится по одному складу. Выберите склад и повторите."), QMessageBox::Ok,
                      QMessageBox::Information, QMessageBox::NoButton, m_host->dialogParent());
        return;
    }
    m_host->openChild(QStringLiteral("stocktake"), [this]() -> QWidget * { return new TfrmStocktake(*this); });
}

std::optional<FillFromStockChoice> DocumentDesk::chooseFillFromStock(bool warehouseFixed)
{
    if (!m_host)
        return std::nullopt;
    TfrmSelSklad dialog(m_session, m_host->dialogParent());
    dialog.SkladID = m_session.TGL.SkladId;
    // The dialog starts at the current warehouse. Its warehouse combo, found by object name, is
    // disabled when the warehouse is fixed; if no such combo exists, the warehouse stays
    // selectable.
    if (auto *warehouses = dialog.findChild<QComboBox *>(QStringLiteral("cbSklad")))
        warehouses->setEnabled(!warehouseFixed);
    // Cancel gives no choice. Otherwise the chosen warehouse, goods range and sort order are
    // copied out.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    FillFromStockChoice choice;
    choice.skladId = dialog.SkladID;
    choice.nomenkVar = dialog.Choice.nomenkVar();
    choice.tovarId = dialog.Choice.tovarId();
    choice.tovarGrId = dialog.Choice.tovarGrId();
    choice.sortVar = dialog.SortVar;
    return choice;
}
