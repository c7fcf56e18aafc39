/*
 * Emulates a fiscal register whose whole state lives in a JSON file in its folder. The constructor
 * reloads that file, so a receipt left open survives a restart. Each printing call checks the
 * connection and the paper, then checks the request against the open receipt. It changes the
 * in-memory state and saves it with finish(), undoing the change when the save fails so memory and
 * file agree. Closing, cancelling and reports first append a record and its tape copy to the
 * electronic journal. The caller's order is connect, openReceipt, printText or
 * registerSale/registerReturn lines, pay, then closeReceipt or cancelReceipt.
 */
#include "RegisterEmulator.h"

#include "TapeText.h"
#include "TfrmEmulatorSettings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

namespace {

// Written to the state file and journal; kindOf reads it back, and any name but "return" reads as
// a sale.
QString kindName(ReceiptKind kind)
{
    return kind == ReceiptKind::Sale ? QStringLiteral("sale") : QStringLiteral("return");
}

ReceiptKind kindOf(const QString &name)
{
    return name == QLatin1String("return") ? ReceiptKind::SaleReturn : ReceiptKind::Sale;
}

// An unknown method gets an empty caption.
QString paymentCaption(PaymentMethod method)
{
    switch (method) {
    case PaymentMethod::Cash: return QStringLiteral("НАЛИЧНЫМИ");
    case PaymentMethod::Electronic: return QStringLiteral("БЕЗНАЛИЧНЫМИ");
    case PaymentMethod::Card: return QStringLiteral("ПЛАТЕЖНОЙ КАРТОЙ");
    }
    return QString();
}

// Money is stored as strings to keep it exact. A missing or unparseable value becomes a
// default-constructed Decimal rather than an error.
Decimal decimalOf(const QJsonValue &value)
{
    return Decimal::tryParse(value.toString()).value_or(Decimal());
}

} // namespace

// A width of zero or less falls back to 36. The journal shares the state's folder, and load()
// restores any receipt an earlier run left open.
RegisterEmulator::RegisterEmulator(const QString &folder, int paperWidth)
    : m_folder(folder)
    , m_paperWidth(paperWidth > 0 ? paperWidth : 36)
    , m_journal(folder)
{
    load();
}

QString RegisterEmulator::name() const
{
    return QStringLiteral("Эмулятор фискального регистратора");
}

QString RegisterEmulator::statePath() const
{
    return QDir(m_folder).filePath(QStringLiteral("emulator-state.json"));
}

// Codes outside the enum get a generic text.
QString RegisterEmulator::describe(int code)
{
    switch (code) {
    case NoError: return QStringLiteral("Ошибок нет");
    case NotConnected: return QStringLiteral("Нет связи с фискальным регистратором");
    case PaperOut: return QStringLiteral("Нет бумаги");
    case ReceiptNotOpen: return QStringLiteral("Чек не открыт: операция невозможна");
    case ReceiptOpen: return QStringLiteral("Чек открыт: операция невозможна");
    case PaymentShort: return QStringLiteral("Сумма оплаты меньше итога чека");
    case BadLine: return QStringLiteral("Неверная цена, количество или сумма позиции");
    case WrongOperation: return QStringLiteral("Операция не соответствует типу чека или его состоянию");
    case ShiftClosed: return QStringLiteral("Смена закрыта: операция невозможна");
    case EmptyReceipt: return QStringLiteral("В чеке нет ни одной позиции");
    case BadPayment: return QStringLiteral("Неверная сумма оплаты");
    case JournalFailure: return QStringLiteral("Ошибка записи электронного журнала");
    case StateFailure: return QStringLiteral("Ошибка записи состояния регистратора");
    }
    return QStringLiteral("Неизвестная ошибка");
}

// Pairs a code with its text, so every refusal carries a readable message.
RegisterResult RegisterEmulator::refuse(int code) const
{
    return {code, describe(code)};
}

// ---------------------------------------------------------------- state

void RegisterEmulator::load()
{
    // A missing or unreadable file leaves the defaults: shift closed, shift and receipt numbers 0,
    // no receipt open.
    QFile file(statePath());
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Content that is not a JSON object yields an empty object, so every field below reads as
    // false, 0 or its default.
    const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
    m_state.paperOut = o.value(QLatin1String("paperOut")).toBool();
    m_state.offline = o.value(QLatin1String("offline")).toBool();
    m_state.shiftOpen = o.value(QLatin1String("shiftOpen")).toBool();
    m_state.shiftNumber = o.value(QLatin1String("shiftNumber")).toInt();
    m_state.lastReceiptNumber = o.value(QLatin1String("lastReceiptNumber")).toInt();
    m_state.receiptsInShift = o.value(QLatin1String("receiptsInShift")).toInt();
    m_state.salesInShift = decimalOf(o.value(QLatin1String("salesInShift")));
    m_state.returnsInShift = decimalOf(o.value(QLatin1String("returnsInShift")));
    m_state.cancelledInShift = o.value(QLatin1String("cancelledInShift")).toInt();
    const QJsonObject receipt = o.value(QLatin1String("receipt")).toObject();
    // An open receipt is stored as a non-empty "receipt" object, and finish() writes that object
    // only while a receipt is open.
    m_state.receiptOpen = !receipt.isEmpty();
    if (m_state.receiptOpen) {
        m_state.kind = kindOf(receipt.value(QLatin1String("kind")).toString());
        m_state.reference = receipt.value(QLatin1String("reference")).toString();
        m_state.opened = QDateTime::fromString(receipt.value(QLatin1String("opened")).toString(), Qt::ISODate);
        m_state.items = receipt.value(QLatin1String("items")).toArray();
        // At construction the payment list is still empty, so appending restores the saved
        // payments in their order.
        for (const QJsonValue &p : receipt.value(QLatin1String("payments")).toArray())
            m_state.payments.append({PaymentMethod(p.toObject().value(QLatin1String("method")).toInt()),
                                     decimalOf(p.toObject().value(QLatin1String("sum")))});
    }
}

// Writes the whole state, not a delta. QSaveFile writes a temporary file and replaces the old one
// on commit, so a failed write leaves the previous state file intact.
RegisterResult RegisterEmulator::finish()
{
    QJsonObject o;
    o.insert(QLatin1String("paperOut"), m_state.paperOut);
    o.insert(QLatin1String("offline"), m_state.offline);
    o.insert(QLatin1String("shiftOpen"), m_state.shiftOpen);
    o.insert(QLatin1String("shiftNumber"), m_state.shiftNumber);
    o.insert(QLatin1String("lastReceiptNumber"), m_state.lastReceiptNumber);
    o.insert(QLatin1String("receiptsInShift"), m_state.receiptsInShift);
    o.insert(QLatin1String("salesInShift"), m_state.salesInShift.toString());
    o.insert(QLatin1String("returnsInShift"), m_state.returnsInShift.toString());
    o.insert(QLatin1String("cancelledInShift"), m_state.cancelledInShift);
    if (m_state.receiptOpen) {
        QJsonObject receipt;
        receipt.insert(QLatin1String("kind"), kindName(m_state.kind));
        receipt.insert(QLatin1String("reference"), m_state.reference);
        receipt.insert(QLatin1String("opened"), m_state.opened.toString(Qt::ISODate));
        receipt.insert(QLatin1String("items"), m_state.items);
        QJsonArray payments;
        for (const Payment &p : std::as_const(m_state.payments))
            payments.append(QJsonObject{{QLatin1String("method"), int(p.method)}, {QLatin1String("sum"), p.sum.toString()}});
        receipt.insert(QLatin1String("payments"), payments);
        o.insert(QLatin1String("receipt"), receipt);
    }
    // The folder may not exist yet on the first run.
    QDir().mkpath(m_folder);
    QSaveFile file(statePath());
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(o).toJson()) < 0 || !file.commit())
        return refuse(StateFailure);
    return RegisterResult::success();
}

// The switch is saved immediately; the result says whether the write succeeded.
bool RegisterEmulator::setPaperOut(bool out)
{
    m_state.paperOut = out;
    return finish().ok();
}

// Going offline also drops the current connection, so later calls answer NotConnected until
// connect() succeeds again. Going back online does not reconnect by itself.
bool RegisterEmulator::setOffline(bool offline)
{
    m_state.offline = offline;
    if (offline)
        m_connected = false;
    return finish().ok();
}

// ---------------------------------------------------------------- connection

RegisterResult RegisterEmulator::connect()
{
    // While the offline switch is set, no connection can be made.
    if (m_state.offline)
        return refuse(NotConnected);
    m_connected = true;
    return RegisterResult::success();
}

RegisterResult RegisterEmulator::disconnect()
{
    m_connected = false;
    return RegisterResult::success();
}

// Reads memory only, so it works without a connection.
RegisterStatus RegisterEmulator::state() const
{
    RegisterStatus status;
    status.receiptOpen = m_state.receiptOpen;
    status.shiftOpen = m_state.shiftOpen;
    status.shiftNumber = m_state.shiftNumber;
    status.lastReceiptNumber = m_state.lastReceiptNumber;
    return status;
}

// Unlike state(), this refuses when not connected.
RegisterResult RegisterEmulator::readStatus(RegisterStatus &status)
{
    if (!m_connected)
        return refuse(NotConnected);
    status = state();
    return RegisterResult::success();
}

// Connection is checked before paper: with both switches set, the answer is NotConnected.
RegisterResult RegisterEmulator::readyToPrint() const
{
    if (!m_connected)
        return refuse(NotConnected);
    if (m_state.paperOut)
        return refuse(PaperOut);
    return RegisterResult::success();
}

// ---------------------------------------------------------------- receipts

void RegisterEmulator::openShiftIfClosed()
{
    // The first receipt after a Z-report, or on a fresh state, opens a shift. The shift number
    // goes up by one, for example from 0 to 1, and the shift counters start again.
    if (m_state.shiftOpen)
        return;
    m_state.shiftOpen = true;
    ++m_state.shiftNumber;
    m_state.receiptsInShift = 0;
    m_state.salesInShift = Decimal();
    m_state.returnsInShift = Decimal();
    m_state.cancelledInShift = 0;
}

RegisterResult RegisterEmulator::openReceipt(ReceiptKind kind, const QString &reference)
{
    if (const RegisterResult ready = readyToPrint(); !ready.ok())
        return ready;
    // A leftover receipt must be cancelled before a new one can be opened.
    if (m_state.receiptOpen)
        return refuse(ReceiptOpen);
    // The snapshot also covers the shift opened below, so a failed save undoes that as well.
    const State before = m_state;
    openShiftIfClosed();
    m_state.receiptOpen = true;
    m_state.kind = kind;
    m_state.reference = reference;
    m_state.opened = QDateTime::currentDateTime();
    // Clears whatever a previous receipt left in memory.
    m_state.items = QJsonArray();
    m_state.payments.clear();
    const RegisterResult kept = finish();
    if (!kept.ok())
        m_state = before;
    return kept;
}

// The journal is written before the state changes. If the journal append fails, the receipt stays
// open and nothing is changed.
RegisterResult RegisterEmulator::cancelReceipt()
{
    if (const RegisterResult ready = readyToPrint(); !ready.ok())
        return ready;
    if (!m_state.receiptOpen)
        return refuse(ReceiptNotOpen);
    QJsonObject record;
    record.insert(QLatin1String("type"), QStringLiteral("cancelled"));
    record.insert(QLatin1String("time"), QDateTime::currentDateTime().toString(Qt::ISODate));
    record.insert(QLatin1String("shift"), m_state.shiftNumber);
    record.insert(QLatin1String("kind"), kindName(m_state.kind));
    record.insert(QLatin1String("reference"), m_state.reference);
    record.insert(QLatin1String("opened"), m_state.opened.toString(Qt::ISODate));
    record.insert(QLatin1String("items"), m_state.items);
    // Number 0 prints the header without a number. The caption replaces the totals and payments
    // part of the copy.
    if (!m_journal.append(record, receiptCopy(0, QStringLiteral("ЧЕК АННУЛИРОВАН"))))
        return refuse(JournalFailure);
    const State before = m_state;
    m_state.receiptOpen = false;
    m_state.items = QJsonArray();
    m_state.payments.clear();
    // Counted for the X and Z reports.
    ++m_state.cancelledInShift;
    const RegisterResult kept = finish();
    if (!kept.ok())
        m_state = before;
    return kept;
}

// Text can be added to either kind of receipt, but only before the first payment.
RegisterResult RegisterEmulator::printText(const QString &text)
{
    if (const RegisterResult ready = readyToPrint(); !ready.ok())
        return ready;
    if (!m_state.receiptOpen)
        return refuse(ReceiptNotOpen);
    if (!m_state.payments.isEmpty())
        return refuse(WrongOperation);
    // A text item has no "line" key. That is how totals, closing and the copy tell it apart from a
    // goods line.
    m_state.items.append(QJsonObject{{QLatin1String("text"), text}});
    const RegisterResult kept = finish();
    // Removing the appended item restores the state exactly as it was before the call.
    if (!kept.ok())
        m_state.items.removeLast();
    return kept;
}

RegisterResult RegisterEmulator::registerSale(const ReceiptLine &line)
{
    return registerLine(ReceiptKind::Sale, line);
}

RegisterResult RegisterEmulator::registerReturn(const ReceiptLine &line)
{
    return registerLine(ReceiptKind::SaleReturn, line);
}

// A line must match the kind the receipt was opened with: a sale line on a return receipt is
// refused with WrongOperation. A line is also refused once any payment has been taken.
RegisterResult RegisterEmulator::registerLine(ReceiptKind kind, const ReceiptLine &line)
{
    if (const RegisterResult ready = readyToPrint(); !ready.ok())
        return ready;
    if (!m_state.receiptOpen)
        return refuse(ReceiptNotOpen);
    if (m_state.kind != kind || !m_state.payments.isEmpty())
        return refuse(WrongOperation);
    // Quantity must be above zero; a price or sum of zero is accepted.
    if (line.quantity.sign() <= 0 || line.price.isNegative() || line.sum.isNegative())
        return refuse(BadLine);
    QJsonObject item;
    item.insert(QLatin1String("text"), line.text);
    item.insert(QLatin1String("name"), line.name);
    item.insert(QLatin1String("price"), line.price.toString());
    item.insert(QLatin1String("quantity"), line.quantity.toString());
    // Only the sum is rounded as money. Price and quantity are kept as given, and receipt totals
    // add these rounded sums.
    item.insert(QLatin1String("sum"), RoundMoney(line.sum).toString());
    m_state.items.append(QJsonObject{{QLatin1String("line"), item}});
    const RegisterResult kept = finish();
    if (!kept.ok())
        m_state.items.removeLast();
    return kept;
}

// Adds the stored sums of the goods lines; text items contribute nothing.
Decimal RegisterEmulator::receiptTotal() const
{
    Decimal total = Decimal::fromUnits(0, 2);
    for (const QJsonValue &item : m_state.items)
        if (item.toObject().contains(QLatin1String("line")))
            total += decimalOf(item.toObject().value(QLatin1String("line")).toObject().value(QLatin1String("sum")));
    return total;
}

Decimal RegisterEmulator::paidTotal() const
{
    Decimal paid = Decimal::fromUnits(0, 2);
    for (const Payment &p : m_state.payments)
        paid += p.sum;
    return paid;
}

RegisterResult RegisterEmulator::pay(PaymentMethod method, const Decimal &sum)
{
    if (const RegisterResult ready = readyToPrint(); !ready.ok())
        return ready;
    if (!m_state.receiptOpen)
        return refuse(ReceiptNotOpen);
    // The refusal comes only when the receipt has no goods lines. A receipt whose lines all have
    // zero sums can still be paid.
    if (receiptTotal().isZero() && !std::any_of(m_state.items.begin(), m_state.items.end(), [](const QJsonValue &v) {
            return v.toObject().contains(QLatin1String("line"));
        }))
        return refuse(EmptyReceipt);
    // Negative sums are refused. A zero sum is accepted only in cash, for example to settle a
    // receipt whose total is zero.
    if (sum.sign() < 0 || (method != PaymentMethod::Cash && sum.isZero()))
        return refuse(BadPayment);
    // Only cash gives change: money paid otherwise never exceeds what is due.
    if (method != PaymentMethod::Cash) {
        // Adds up every non-cash payment including this one. With a total of 100 and 60 already
        // paid by card, 50 more electronically makes 110 and is refused. A cash payment of 200
        // would instead be accepted and give change.
        Decimal other = sum;
        for (const Payment &p : std::as_const(m_state.payments))
            if (p.method != PaymentMethod::Cash)
                other += p.sum;
        if (other > receiptTotal())
            return refuse(BadPayment);
    }
    // Stored rounded. From now on printText and registerLine refuse, because payments is no longer
    // empty.
    m_state.payments.append({method, RoundMoney(sum)});
    const RegisterResult kept = finish();
    if (!kept.ok())
        m_state.payments.removeLast();
    return kept;
}

// Needs at least one goods line and payments covering the total. The journal append is the point
// of commitment: once it succeeds, the receipt counts as closed.
RegisterResult RegisterEmulator::closeReceipt(int *receiptNumber)
{
    if (const RegisterResult ready = readyToPrint(); !ready.ok())
        return ready;
    if (!m_state.receiptOpen)
        return refuse(ReceiptNotOpen);
    const bool hasLines = std::any_of(m_state.items.begin(), m_state.items.end(), [](const QJsonValue &v) {
        return v.toObject().contains(QLatin1String("line"));
    });
    if (!hasLines)
        return refuse(EmptyReceipt);
    const Decimal total = receiptTotal();
    if (paidTotal() < total)
        return refuse(PaymentShort);

    // Receipt numbers run on across shifts: after receipt 41, the next one closed is 42, whatever
    // shift is open.
    const int number = m_state.lastReceiptNumber + 1;
    QJsonObject record;
    record.insert(QLatin1String("type"), QStringLiteral("receipt"));
    record.insert(QLatin1String("number"), number);
    record.insert(QLatin1String("shift"), m_state.shiftNumber);
    record.insert(QLatin1String("time"), QDateTime::currentDateTime().toString(Qt::ISODate));
    record.insert(QLatin1String("kind"), kindName(m_state.kind));
    record.insert(QLatin1String("reference"), m_state.reference);
    QJsonArray lines;
    for (const QJsonValue &item : std::as_const(m_state.items))
        if (item.toObject().contains(QLatin1String("line")))
            lines.append(item.toObject().value(QLatin1String("line")));
    record.insert(QLatin1String("lines"), lines);
    QJsonArray payments;
    for (const Payment &p : std::as_const(m_state.payments))
        payments.append(QJsonObject{{QLatin1String("method"), int(p.method)}, {QLatin1String("sum"), p.sum.toString()}});
    record.insert(QLatin1String("payments"), payments);
    record.insert(QLatin1String("total"), total.toString());
    // Never negative here, because underpayment was refused above.
    record.insert(QLatin1String("change"), (paidTotal() - total).toString());
    // The copy is made before the state is cleared, because it reads the items and payments. Its
    // empty caption selects the totals part.
    if (!m_journal.append(record, receiptCopy(number, QString())))
        return refuse(JournalFailure);

    m_state.lastReceiptNumber = number;
    ++m_state.receiptsInShift;
    (m_state.kind == ReceiptKind::Sale ? m_state.salesInShift : m_state.returnsInShift) += total;
    m_state.receiptOpen = false;
    m_state.items = QJsonArray();
    m_state.payments.clear();
    // The receipt is in the journal: it is closed even if the state file lags.
    finish();
    // The caller may pass null when it does not need the number.
    if (receiptNumber)
        *receiptNumber = number;
    return RegisterResult::success();
}

// Each goods line prints its text first when there is any, then "quantity x price" with "=sum". A
// non-empty caption ends the copy after the second rule instead of printing totals.
QString RegisterEmulator::receiptCopy(int number, const QString &caption) const
{
    TapeText tape(m_paperWidth);
    tape.center(QStringLiteral("ЭМУЛЯТОР ФР"));
    tape.center(number > 0 ? QStringLiteral("КАССОВЫЙ ЧЕК № %1").arg(number) : QStringLiteral("КАССОВЫЙ ЧЕК"));
    tape.center(m_state.kind == ReceiptKind::Sale ? QStringLiteral("ПРИХОД") : QStringLiteral("ВОЗВРАТ ПРИХОДА"));
    // The time printed is the time the copy is made, not the time the receipt was opened.
    tape.pair(QStringLiteral("СМЕНА %1").arg(m_state.shiftNumber),
              QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    tape.rule();
    for (const QJsonValue &value : m_state.items) {
        const QJsonObject item = value.toObject();
        if (!item.contains(QLatin1String("line"))) {
            tape.text(item.value(QLatin1String("text")).toString());
            continue;
        }
        const QJsonObject line = item.value(QLatin1String("line")).toObject();
        const QString text = line.value(QLatin1String("text")).toString();
        if (!text.isEmpty())
            tape.text(text);
        tape.pair(QStringLiteral("  %1 x %2").arg(TapeText::quantity(decimalOf(line.value(QLatin1String("quantity")))),
                                                   TapeText::money(decimalOf(line.value(QLatin1String("price"))))),
                  QLatin1Char('=') + TapeText::money(decimalOf(line.value(QLatin1String("sum")))));
    }
    tape.rule();
    if (!caption.isEmpty()) {
        tape.center(caption);
        return tape.toString();
    }
    tape.pair(QStringLiteral("ИТОГ"), QLatin1Char('=') + TapeText::money(receiptTotal()));
    for (const Payment &p : m_state.payments)
        tape.pair(paymentCaption(p.method), QLatin1Char('=') + TapeText::money(p.sum));
    // Change is printed only when the payments exceed the total.
    const Decimal change = paidTotal() - receiptTotal();
    if (change.sign() > 0)
        tape.pair(QStringLiteral("СДАЧА"), QLatin1Char('=') + TapeText::money(change));
    return tape.toString();
}

// ---------------------------------------------------------------- service

RegisterResult RegisterEmulator::beep()
{
    // Needs a connection but no paper.
    if (!m_connected)
        return refuse(NotConnected);
    QApplication::beep();
    return RegisterResult::success();
}

// Opens the settings dialog modally on this emulator; the result is always success, whatever the
// user does in the dialog.
RegisterResult RegisterEmulator::showSettings(QWidget *parent)
{
    TfrmEmulatorSettings dialog(*this, parent);
    dialog.exec();
    return RegisterResult::success();
}

// A snapshot of the shift counters, shared by the X and Z reports.
QJsonObject RegisterEmulator::reportRecord(const QString &type) const
{
    QJsonObject record;
    record.insert(QLatin1String("type"), type);
    record.insert(QLatin1String("time"), QDateTime::currentDateTime().toString(Qt::ISODate));
    record.insert(QLatin1String("shift"), m_state.shiftNumber);
    record.insert(QLatin1String("receipts"), m_state.receiptsInShift);
    record.insert(QLatin1String("sales"), m_state.salesInShift.toString());
    record.insert(QLatin1String("returns"), m_state.returnsInShift.toString());
    record.insert(QLatin1String("cancelled"), m_state.cancelledInShift);
    record.insert(QLatin1String("lastReceipt"), m_state.lastReceiptNumber);
    return record;
}

QString RegisterEmulator::reportCopy(const QString &caption) const
{
    TapeText tape(m_paperWidth);
    tape.center(QStringLiteral("ЭМУЛЯТОР ФР"));
    tape.center(caption);
    tape.pair(QStringLiteral("СМЕНА %1").arg(m_state.shiftNumber),
              QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    tape.rule();
    tape.pair(QStringLiteral("ЧЕКОВ ЗА СМЕНУ"), QString::number(m_state.receiptsInShift));
    tape.pair(QStringLiteral("ПРИХОД"), QLatin1Char('=') + TapeText::money(m_state.salesInShift));
    tape.pair(QStringLiteral("ВОЗВРАТ ПРИХОДА"), QLatin1Char('=') + TapeText::money(m_state.returnsInShift));
    tape.pair(QStringLiteral("АННУЛИРОВАНО ЧЕКОВ"), QString::number(m_state.cancelledInShift));
    // The report total is sales minus returns.
    tape.pair(QStringLiteral("ИТОГ"), QLatin1Char('=') + TapeText::money(m_state.salesInShift - m_state.returnsInShift));
    return tape.toString();
}

// Changes no state and is allowed with the shift closed; it is refused only while a receipt is
// open.
RegisterResult RegisterEmulator::printXReport()
{
    if (const RegisterResult ready = readyToPrint(); !ready.ok())
        return ready;
    if (m_state.receiptOpen)
        return refuse(ReceiptOpen);
    if (!m_journal.append(reportRecord(QStringLiteral("x-report")), reportCopy(QStringLiteral("ОТЧЕТ БЕЗ ГАШЕНИЯ"))))
        return refuse(JournalFailure);
    return RegisterResult::success();
}

RegisterResult RegisterEmulator::printZReport()
{
    if (const RegisterResult ready = readyToPrint(); !ready.ok())
        return ready;
    if (m_state.receiptOpen)
        return refuse(ReceiptOpen);
    // A Z-report with no open shift would have nothing to close.
    if (!m_state.shiftOpen)
        return refuse(ShiftClosed);
    if (!m_journal.append(reportRecord(QStringLiteral("z-report")), reportCopy(QStringLiteral("ОТЧЕТ С ГАШЕНИЕМ"))))
        return refuse(JournalFailure);
    // The shift number is kept, so the next openReceipt opens a shift with the following number.
    m_state.shiftOpen = false;
    m_state.receiptsInShift = 0;
    m_state.salesInShift = Decimal();
    m_state.returnsInShift = Decimal();
    m_state.cancelledInShift = 0;
    // Success is returned whatever the state write answers, because the report is already in the
    // journal.
    finish();
    return RegisterResult::success();
}
