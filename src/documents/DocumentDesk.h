#pragma once

#include "DocumentFactory.h"

#include <QObject>
#include <QPointer>
#include <optional>

class Session;
class TfrmDocument;
class TfrmPoiskDoc;
class WindowHost;

// Where the document windows live and what happens to documents, for anyone
// who follows them: the journal, the status line, tests. Made once by the
// program; without a host (tests of the commands) no window opens, but the
// events still go out.
class DocumentDesk : public QObject
{
    Q_OBJECT
public:
    explicit DocumentDesk(Session &session, WindowHost *host = nullptr, QObject *parent = nullptr);
    ~DocumentDesk() override;

    Session &session() const { return m_session; }

    WindowHost *host() const { return m_host; }

    // The journals and the searches on the host's actions.
    void attach();
    // Opens the editor on a document; a second opening brings its window forward.
    void openEditor(int docId, bool isNew, bool filledOnServer);
    void openJournal();
    // The stock journal, and from it the stocktake of the current warehouse.
    void openStockJournal();
    void openStocktake();
    // The warehouse dialog of "fill from stock"; nothing on cancel or without a
    // host. warehouseFixed: the box shows the current warehouse and cannot be changed.
    std::optional<FillFromStockChoice> chooseFillFromStock(bool warehouseFixed);

signals:
    void editorRequested(int docId, bool isNew, bool filledOnServer);
    // An editor window was opened and has read its document: listeners attach
    // what the program adds to it (the receipt printing).
    void editorOpened(TfrmDocument *window);
    // A new document of kind is on its way (the journal shows its group).
    void creating(int kind);
    void created(int docId);
    // An editor closed (saved or not).
    void closed(int docId);
    // The current warehouse or working period changed.
    void warehouseChanged();
    void periodChanged();

private:
    Session &m_session;
    WindowHost *m_host;
    // Owned by the host's dialog parent, which may go first.
    QPointer<TfrmPoiskDoc> m_documentSearch;
};
