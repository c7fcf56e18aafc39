#pragma once

#include "FiscalRegister.h"
#include "shell/RegisterTools.h"

#include <QObject>
#include <memory>

class DocumentDesk;
class Session;
class TfrmDocument;
class WindowHost;

// The register in a program's windows: "Печатать чек" of the document
// editors, the menu "ФР" with the daily reports, the settings page's register
// buttons, and after login the receipts the register closed for documents
// that lack their mark. Made once by the program.
class FiscalWindows : public QObject, public RegisterTools
{
    Q_OBJECT
public:
    FiscalWindows(Session &session, WindowHost &host, QObject *parent = nullptr);

    // Where the register keeps its files (default: the user's data folder).
    void setFolder(const QString &folder) { m_folder = folder; }
    QString folder() const;

    // The daily reports on the host's actions.
    void attach();
    // Every editor the desk opens gets its receipt button.
    void followDesk(DocumentDesk &desk);
    void attachEditor(TfrmDocument *window);

    void printReceipt(TfrmDocument &window);
    // The daily report with clearing (closes the shift) or without.
    void printReport(bool clearing);
    // Offers to mark the documents whose receipts the register closed while
    // the mark was lost.
    void offerUnmarkedReceipts();

    // RegisterTools
    QString testReceipt(int frType) override;
    QString beep(int frType) override;
    QString driverSettings(int frType, QWidget *parent) override;

private:
    std::unique_ptr<FiscalRegister> makeRegister(int frType) const;

    Session &m_session;
    WindowHost &m_host;
    QString m_folder;
};
