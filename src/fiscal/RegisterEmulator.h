#pragma once

#include "ElectronicJournal.h"
#include "FiscalRegister.h"

#include <QDateTime>
#include <QJsonArray>
#include <QList>

// A register without a device: it keeps what a register keeps (the open
// receipt, the shift, the counters, the receipt numbers) in a state file, so
// a receipt left open by a program that died is still open for the next one,
// refuses what a register refuses with its own codes, and writes every closed
// receipt, cancelled receipt and report to its electronic journal with the
// copy it would print. Two switches make it fail as a device does: no paper
// and no connection; they are kept with the state.
class RegisterEmulator final : public FiscalRegister
{
public:
    // The emulator's result codes.
    enum Code {
        NoError = 0,
        NotConnected = 1,
        PaperOut = 2,
        ReceiptNotOpen = 3,
        ReceiptOpen = 4,
        PaymentShort = 5,
        BadLine = 6,
        WrongOperation = 7,
        ShiftClosed = 8,
        EmptyReceipt = 9,
        BadPayment = 10,
        JournalFailure = 11,
        StateFailure = 12,
    };

    // folder: where the state and the journal are kept; paperWidth: characters
    // per line of the tape.
    RegisterEmulator(const QString &folder, int paperWidth);

    QString name() const override;

    RegisterResult connect() override;
    RegisterResult disconnect() override;
    RegisterResult readStatus(RegisterStatus &status) override;
    RegisterResult openReceipt(ReceiptKind kind, const QString &reference) override;
    RegisterResult cancelReceipt() override;
    RegisterResult printText(const QString &text) override;
    RegisterResult registerSale(const ReceiptLine &line) override;
    RegisterResult registerReturn(const ReceiptLine &line) override;
    RegisterResult pay(PaymentMethod method, const Decimal &sum) override;
    RegisterResult closeReceipt(int *receiptNumber = nullptr) override;
    RegisterResult beep() override;
    RegisterResult showSettings(QWidget *parent) override;
    RegisterResult printXReport() override;
    RegisterResult printZReport() override;

    // The switches that make the register fail (kept in the state file).
    bool paperOut() const { return m_state.paperOut; }
    bool offline() const { return m_state.offline; }
    bool setPaperOut(bool out);
    bool setOffline(bool offline);

    // What readStatus() would answer, without a connection.
    RegisterStatus state() const;
    const ElectronicJournal &journal() const { return m_journal; }
    QString statePath() const;
    int paperWidth() const { return m_paperWidth; }

    static QString describe(int code);

private:
    struct Payment
    {
        PaymentMethod method;
        Decimal sum;
    };
    struct State
    {
        bool paperOut = false;
        bool offline = false;
        bool shiftOpen = false;
        int shiftNumber = 0;
        int lastReceiptNumber = 0;
        int receiptsInShift = 0;
        Decimal salesInShift;
        Decimal returnsInShift;
        int cancelledInShift = 0;
        bool receiptOpen = false;
        ReceiptKind kind = ReceiptKind::Sale;
        QString reference;
        QDateTime opened;
        QJsonArray items; // text lines and goods lines in the order printed
        QList<Payment> payments;
    };

    RegisterResult refuse(int code) const;
    // The checks every printing call makes first: connected, paper in.
    RegisterResult readyToPrint() const;
    RegisterResult registerLine(ReceiptKind kind, const ReceiptLine &line);
    RegisterResult finish(); // saves the state: a call is done only when kept
    Decimal receiptTotal() const;
    Decimal paidTotal() const;
    void openShiftIfClosed();
    QString receiptCopy(int number, const QString &caption) const;
    QString reportCopy(const QString &caption) const;
    QJsonObject reportRecord(const QString &type) const;
    void load();

    QString m_folder;
    int m_paperWidth;
    bool m_connected = false;
    State m_state;
    ElectronicJournal m_journal;
};
