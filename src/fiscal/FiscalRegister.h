#pragma once

#include "RegisterResult.h"
#include "platform/data/Decimal.h"

#include <QString>

class QWidget;

enum class ReceiptKind { Sale, SaleReturn };

// The document's payment method: 1 cash, 2 electronic (bank transfer), 3 card.
enum class PaymentMethod { Cash = 1, Electronic = 2, Card = 3 };

// One goods line of a receipt. sum: what the line costs as the document
// computed it (price × quantity rounded); the register takes it as the
// line's sum, so the receipt's total is the document's to the kopeck.
struct ReceiptLine
{
    QString text; // printed on the line itself (the last piece of the name)
    QString name; // the goods' whole name, kept in the journal
    Decimal price;
    Decimal quantity;
    Decimal sum;
};

struct RegisterStatus
{
    bool receiptOpen = false;
    bool shiftOpen = false;
    int shiftNumber = 0;
    int lastReceiptNumber = 0;
};

// One fiscal cash register, whatever drives it. Every call answers with the
// register's result code and description; a refused call changes nothing on
// the register. Calls run on the caller's thread and block until the register
// answers. A backend instance serves one operation (connect … disconnect).
class FiscalRegister
{
public:
    virtual ~FiscalRegister() = default;

    // What the settings page and the messages call this register.
    virtual QString name() const = 0;

    virtual RegisterResult connect() = 0;
    virtual RegisterResult disconnect() = 0;
    virtual RegisterResult readStatus(RegisterStatus &status) = 0;

    // reference: what the receipt is for (the document); the register keeps it
    // with the receipt in its electronic journal.
    virtual RegisterResult openReceipt(ReceiptKind kind, const QString &reference) = 0;
    virtual RegisterResult cancelReceipt() = 0;
    // A text line of the open receipt (cut at the tape's width by the register).
    virtual RegisterResult printText(const QString &text) = 0;
    virtual RegisterResult registerSale(const ReceiptLine &line) = 0;
    virtual RegisterResult registerReturn(const ReceiptLine &line) = 0;
    virtual RegisterResult pay(PaymentMethod method, const Decimal &sum) = 0;
    // Closes the open receipt; done only when the register reports the receipt
    // closed. receiptNumber: the closed receipt's number.
    virtual RegisterResult closeReceipt(int *receiptNumber = nullptr) = 0;

    virtual RegisterResult beep() = 0;
    // The register's own settings dialog.
    virtual RegisterResult showSettings(QWidget *parent) = 0;
    // The daily report without clearing (X) and with clearing, closing the shift (Z).
    virtual RegisterResult printXReport() = 0;
    virtual RegisterResult printZReport() = 0;
};
