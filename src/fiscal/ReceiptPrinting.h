#pragma once

#include "FiscalRegister.h"
#include "RegisterBackends.h"

#include <QList>
#include <QString>

class DocumentEditor;
class Session;
struct TMyApplicationOptionsState;

// The workstation settings the receipt follows.
struct ReceiptSettings
{
    int frType = 1;                // the register family
    int paperWidth = 36;
    int nameLines = 2;             // least pieces per goods name, 1..6
    bool prohibitRepeat = false;   // a document's receipt prints once
    bool saveAndClose = false;     // the editor closes after its receipt

    static ReceiptSettings from(const TMyApplicationOptionsState &options);
};

// What a document's receipt is made of, read from the editor's datasets; an
// empty refusal says it may print.
struct ReceiptDraft
{
    ReceiptKind kind = ReceiptKind::Sale;
    PaymentMethod payment = PaymentMethod::Cash;
    Decimal total;
    struct Line
    {
        QStringList pieces; // the name's pieces; the last one goes on the sale line
        QString name;
        Decimal price;
        Decimal quantity;
        Decimal sum;
    };
    QList<Line> lines;
    QString refusal;

    static ReceiptDraft fromDocument(DocumentEditor &editor, const ReceiptSettings &settings);
};

// How printing a document's receipt ended.
struct ReceiptOutcome
{
    enum class Status {
        Printed,          // the register closed the receipt and the document is marked
        Refused,          // nothing reached the register
        RegisterFailed,   // the register refused; the document is unchanged and still printable
        PrintedNotMarked, // closed on the register, but the mark was not stored
    };
    Status status = Status::Refused;
    QString message;        // for the user; empty when there is nothing to say
    RegisterResult result;  // the register's last answer
    int receiptNumber = 0;
    bool closeEditor = false;
};

// The receipt of a sale or a sale return: the checks, the save of the
// document, the register's sequence and the mark CHECK_PRINTED, stored at
// once. Nothing reaches the register while the document cannot print; the
// document is marked only when the register reported the receipt closed; a
// receipt an earlier run left open is cancelled first.
class ReceiptPrinting
{
public:
    // folder: where the register keeps its files (empty: the user's data folder).
    explicit ReceiptPrinting(Session &session, const QString &folder = QString());

    // Prints the receipt of the document open in editor, by the workstation
    // settings as they are now.
    ReceiptOutcome print(DocumentEditor &editor);

    // What the register keeps with a document's receipt, and back.
    static QString reference(const QString &database, int docId);
    static bool parseReference(const QString &reference, QString &database, int &docId);

private:
    ReceiptOutcome runRegister(FiscalRegister &reg, const ReceiptDraft &draft, const QString &reference);
    bool mark(DocumentEditor &editor, QString &error);

    Session &m_session;
    QString m_folder;
};
