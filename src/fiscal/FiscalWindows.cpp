/*
 * Connects the fiscal register to the program's windows. Each operation builds a fresh register
 * through makeRegister from the chosen type, the session's paper width and folder(), then
 * connects, acts and disconnects. It turns the register's result into a message box or into the
 * result's text. Receipts go through ReceiptPrinting and the after-login journal check through
 * UnmarkedReceipts, both given the same folder so that they read the same journal.
 */
#include "FiscalWindows.h"

#include "ReceiptPrinting.h"
#include "RegisterBackends.h"
#include "UnmarkedReceipts.h"
#include "documents/DocumentDesk.h"
#include "documents/DocumentKinds.h"
#include "documents/TfrmDocument.h"
#include "platform/data/DatabaseError.h"
#include "platform/ui/MessageBoxApp.h"
#include "shell/ApplicationOptions.h"
#include "shell/Session.h"
#include "shell/WindowHost.h"

#include <QPointer>

FiscalWindows::FiscalWindows(Session &session, WindowHost &host, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_host(host)
{
}

QString FiscalWindows::folder() const
{
    // An empty folder set through setFolder falls back to the backend's default, so callers never
    // get an empty path.
    return m_folder.isEmpty() ? RegisterBackends::defaultFolder() : m_folder;
}

std::unique_ptr<FiscalRegister> FiscalWindows::makeRegister(int frType) const
{
    RegisterBackends::Place place;
    place.frType = frType;
    place.paperWidth = m_session.TMyApplicationOptions.FR_PaperWidth;
    place.folder = folder();
    return RegisterBackends::make(place);
}

void FiscalWindows::attach()
{
    // The two menu actions map to printReport: the first with clearing (Z), the second without
    // (X).
    m_host.setOpener(QStringLiteral("acFROtchetWG"), [this]() { printReport(true); });
    m_host.setOpener(QStringLiteral("acFROtchetWOG"), [this]() { printReport(false); });
}

void FiscalWindows::followDesk(DocumentDesk &desk)
{
    connect(&desk, &DocumentDesk::editorOpened, this, &FiscalWindows::attachEditor);
}

void FiscalWindows::attachEditor(TfrmDocument *window)
{
    window->setChequePrinting(true);
    // The guard turns null when the window is destroyed, so a request arriving afterwards prints
    // nothing rather than touching a dead window.
    QPointer<TfrmDocument> guard(window);
    connect(window, &TfrmDocument::printChequeRequested, this, [this, guard]() {
        if (guard)
            printReceipt(*guard);
    });
}

void FiscalWindows::printReceipt(TfrmDocument &window)
{
    ReceiptPrinting printing(m_session, folder());
    const ReceiptOutcome outcome = printing.print(window.editor());
    switch (outcome.status) {
    case ReceiptOutcome::Status::Printed:
        // A printed receipt with no message shows nothing. Refusals show a warning, while register
        // failures and a lost mark are shown as critical.
        if (!outcome.message.isEmpty())
            MessageBoxApp(outcome.message, QMessageBox::Ok, QMessageBox::Information, QMessageBox::NoButton, &window);
        break;
    case ReceiptOutcome::Status::Refused:
        MessageBoxApp(outcome.message, QMessageBox::Ok, QMessageBox::Warning, QMessageBox::NoButton, &window);
        break;
    case ReceiptOutcome::Status::RegisterFailed:
    case ReceiptOutcome::Status::PrintedNotMarked:
        MessageBoxApp(outcome.message, QMessageBox::Ok, QMessageBox::Critical, QMessageBox::NoButton, &window);
        break;
    }
    // Saved before the receipt and marked after it: the window closes without a question.
    if (outcome.closeEditor)
        window.close();
}

void FiscalWindows::printReport(bool clearing)
{
    std::unique_ptr<FiscalRegister> reg = makeRegister(m_session.TMyApplicationOptions.FR_Type);
    RegisterResult result = reg->connect();
    if (result.ok())
        result = clearing ? reg->printZReport() : reg->printXReport();
    // Disconnect runs whether or not connect succeeded. The message says the report was taken or
    // not taken and adds the register's own result text.
    reg->disconnect();
    const QString what = clearing ? QStringLiteral("Отчет с гашением") : QStringLiteral("Отчет без гашения");
    MessageBoxApp((result.ok() ? what + QStringLiteral(" снят.\n") : what + QStringLiteral(" не снят.\n")) + result.text(),
                  QMessageBox::Ok, result.ok() ? QMessageBox::Information : QMessageBox::Warning, QMessageBox::NoButton,
                  m_host.dialogParent());
}

void FiscalWindows::offerUnmarkedReceipts()
{
    QList<UnmarkedReceipt> unmarked;
    try {
        // A failure while comparing the journal with the documents is reported and ends the offer;
        // no document is marked.
        unmarked = UnmarkedReceipts::find(ElectronicJournal(folder()), m_session.database());
    } catch (const DatabaseError &error) {
        MessageBoxApp(QStringLiteral("Не удалось сверить журнал фискального регистратора с документами.\n") + error.message(),
                      QMessageBox::Ok, QMessageBox::Warning, QMessageBox::NoButton, m_host.dialogParent());
        return;
    }
    if (unmarked.isEmpty())
        return;
    QStringList lines;
    QList<int> ids;
    for (const UnmarkedReceipt &u : std::as_const(unmarked)) {
        lines << UnmarkedReceipts::describe(u, KindName(m_session, u.kind));
        // ids holds the document of each listed receipt, so a single mark call covers them all.
        ids << u.receipt.docId;
    }
    const QString question =
        QStringLiteral("Фискальный регистратор напечатал чеки по документам, которые не отмечены как «Чек распечатан» "
                       "(работа программы была прервана или база данных не сохранила отметку):\n\n")
        + lines.join(QLatin1Char('\n')) + QStringLiteral("\n\nОтметить эти документы? Чеки по ним печатать повторно не нужно.");
    // Only an explicit Yes marks the documents; any other answer leaves them as they are.
    if (MessageBoxApp(question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, QMessageBox::Yes,
                      m_host.dialogParent())
        != QMessageBox::Yes)
        return;
    try {
        UnmarkedReceipts::mark(m_session.database(), ids);
    } catch (const DatabaseError &error) {
        MessageBoxApp(QStringLiteral("Документы не отмечены.\n") + error.message(), QMessageBox::Ok, QMessageBox::Critical,
                      QMessageBox::NoButton, m_host.dialogParent());
    }
}

// ---------------------------------------------------------------- settings page

QString FiscalWindows::testReceipt(int frType)
{
    std::unique_ptr<FiscalRegister> reg = makeRegister(frType);
    // The test receipt connects, reads the status, cancels a receipt left open, and opens a sale
    // with an empty reference so that no document owns it. It then sells and pays, and returns the
    // result of the first step that fails.
    const auto run = [&]() -> RegisterResult {
        RegisterResult result = reg->connect();
        if (!result.ok())
            return result;
        RegisterStatus status;
        result = reg->readStatus(status);
        if (!result.ok())
            return result;
        if (status.receiptOpen) {
            result = reg->cancelReceipt();
            if (!result.ok())
                return result;
        }
        result = reg->openReceipt(ReceiptKind::Sale, QString());
        if (!result.ok())
            return result;
        const Decimal price = Decimal::parse(u"0.01");
        const Decimal quantity = Decimal::parse(u"0.001");
        for (int i = 1; i <= 4; ++i) {
            const QString name = QStringLiteral("Товар № %1").arg(i);
            // Each line is 0.01 × 0.001 = 0.00001, passed to the register as RoundMoney of that
            // product, and the receipt is paid with zero cash.
            result = reg->registerSale({name, name, price, quantity, RoundMoney(Decimal::product(price, quantity, 2))});
            if (!result.ok())
                break;
        }
        if (result.ok())
            result = reg->pay(PaymentMethod::Cash, Decimal::fromUnits(0, 2));
        if (result.ok())
            result = reg->closeReceipt();
        // After any failure past opening, the receipt is cancelled so nothing stays open. The
        // cancel's own result is dropped, and the page shows the first failure.
        if (!result.ok())
            reg->cancelReceipt();
        return result;
    };
    const RegisterResult result = run();
    reg->disconnect();
    return result.text();
}

QString FiscalWindows::beep(int frType)
{
    std::unique_ptr<FiscalRegister> reg = makeRegister(frType);
    RegisterResult result = reg->connect();
    if (result.ok())
        result = reg->beep();
    reg->disconnect();
    return result.text();
}

QString FiscalWindows::driverSettings(int frType, QWidget *parent)
{
    std::unique_ptr<FiscalRegister> reg = makeRegister(frType);
    // The driver's settings dialog is shown without any connect or disconnect.
    return reg->showSettings(parent).text();
}
