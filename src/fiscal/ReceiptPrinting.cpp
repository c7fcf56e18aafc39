/*
 * Prints a fiscal receipt for a sale or sale return open in an editor. print checks the document,
 * builds a ReceiptDraft from its header and lines, and saves it. It then looks in the register's
 * journal for a receipt already closed for the document, and only when none is found does
 * runRegister drive the register through open, lines, payment and close. A closed receipt is
 * recorded by mark, apart from the editor's save. The reference string ties each receipt to its
 * database and document, which is how the journal lookup finds it.
 */
#include "ReceiptPrinting.h"

#include "ReceiptText.h"
#include "TapeText.h"
#include "UnmarkedReceipts.h"
#include "documents/DocumentEditor.h"
#include "documents/DocumentKinds.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "shell/ApplicationOptions.h"
#include "shell/Session.h"

namespace {

Decimal decimalAt(const DataSet &ds, int row, const QString &field)
{
    return ds.valueAt(row, ds.field(field)).value<Decimal>();
}

ReceiptOutcome refused(const QString &message)
{
    ReceiptOutcome outcome;
    outcome.status = ReceiptOutcome::Status::Refused;
    outcome.message = message;
    return outcome;
}

} // namespace

ReceiptSettings ReceiptSettings::from(const TMyApplicationOptionsState &options)
{
    ReceiptSettings settings;
    settings.frType = options.FR_Type;
    // A paper width of zero or less means 36 characters.
    settings.paperWidth = options.FR_PaperWidth > 0 ? options.FR_PaperWidth : 36;
    // The count of name lines stays between 1 and MaxNamePieces, so a setting of 0 gives 1.
    settings.nameLines = qBound(1, options.FR_TovarNameStrCount, MaxNamePieces);
    settings.prohibitRepeat = options.FR_ProhibRepCheck;
    settings.saveAndClose = options.FR_AfterPrintCheck_SaveNClose;
    return settings;
}

ReceiptDraft ReceiptDraft::fromDocument(DocumentEditor &editor, const ReceiptSettings &settings)
{
    ReceiptDraft draft;
    const DataSet &doc = editor.header();
    const DataSet &lines = editor.lines();
    draft.kind = editor.kind() == RealizVoz ? ReceiptKind::SaleReturn : ReceiptKind::Sale;
    const QVariant method = doc.value(QStringLiteral("SPOSOPL"));
    // A null payment method counts as 1, cash. Anything outside 1 to 3 refuses the receipt, since
    // PaymentMethod has only those three values.
    const int methodNumber = method.isNull() ? 1 : method.toInt();
    if (methodNumber < 1 || methodNumber > 3) {
        draft.refusal = QStringLiteral("Неизвестный способ оплаты документа (%1): чек не печатается.").arg(methodNumber);
        return draft;
    }
    draft.payment = PaymentMethod(methodNumber);
    draft.total = doc.field(QStringLiteral("SUMMA_W_NDS"))->asDecimal();
    // A refused draft is still returned, with refusal set, so callers check refusal before using
    // kind, payment, total or lines.
    if (lines.rowCount() == 0) {
        draft.refusal = QStringLiteral("В документе нет товаров: чек не печатается.");
        return draft;
    }
    Decimal linesTotal = Decimal::fromUnits(0, 2);
    for (int row = 0; row < lines.rowCount(); ++row) {
        Line line;
        line.name = lines.valueAt(row, lines.field(QStringLiteral("TOVAR_NAME_PARS"))).toString();
        // SplitReceiptName cuts the name using the paper width and nameLines; runRegister prints
        // every piece but the last as a text line.
        line.pieces = SplitReceiptName(line.name, settings.paperWidth, settings.nameLines);
        line.price = decimalAt(lines, row, QStringLiteral("CENA_W_NDS"));
        line.quantity = decimalAt(lines, row, QStringLiteral("KOLVO"));
        line.sum = decimalAt(lines, row, QStringLiteral("SUMMA_W_NDS"));
        // A zero or negative quantity refuses the whole receipt, naming the position counted from
        // 1.
        if (line.quantity.sign() <= 0) {
            draft.refusal = QStringLiteral("Позиция %1 «%2»: количество должно быть больше нуля.\nЧек не напечатан.")
                                .arg(row + 1)
                                .arg(line.name);
            return draft;
        }
        // Price and sum may be zero but not negative, so a free line passes; only a zero total is
        // refused, after the loop.
        if (line.price.isNegative() || line.sum.isNegative()) {
            draft.refusal = QStringLiteral("Позиция %1 «%2»: цена не может быть отрицательной.\nЧек не напечатан.")
                                .arg(row + 1)
                                .arg(line.name);
            return draft;
        }
        linesTotal += line.sum;
        draft.lines << line;
    }
    // The total is tested only after every line, so a bad line is reported before a zero total.
    if (draft.total.sign() <= 0) {
        draft.refusal = QStringLiteral("Сумма чека равна нулю: чек не печатается.");
        return draft;
    }
    // The register totals the lines; a header that says otherwise would be paid short or over.
    if (linesTotal != draft.total) {
        // For example, a header of 100.00 over lines of 60.00 and 39.99 (99.99) is refused, with
        // both sums in the text.
        draft.refusal = QStringLiteral("Сумма документа с НДС (%1) не равна сумме его позиций (%2).\n"
                                       "Пересчитайте сумму документа и повторите печать чека.")
                            .arg(TapeText::money(draft.total), TapeText::money(linesTotal));
        return draft;
    }
    return draft;
}

ReceiptPrinting::ReceiptPrinting(Session &session, const QString &folder)
    : m_session(session)
    , m_folder(folder.isEmpty() ? RegisterBackends::defaultFolder() : folder)
{
}

QString ReceiptPrinting::reference(const QString &database, int docId)
{
    // For document 42 in database key shop, the reference reads DOCS.ID=42@shop, and
    // parseReference reads it back.
    return QStringLiteral("DOCS.ID=%1@%2").arg(docId).arg(database);
}

bool ReceiptPrinting::parseReference(const QString &reference, QString &database, int &docId)
{
    static const QString prefix = QStringLiteral("DOCS.ID=");
    // The split is at the first '@', so the database part may itself hold '@' but the number
    // cannot.
    const int at = int(reference.indexOf(QLatin1Char('@')));
    if (!reference.startsWith(prefix) || at < 0)
        return false;
    bool ok = false;
    docId = reference.mid(prefix.size(), at - prefix.size()).toInt(&ok);
    database = reference.mid(at + 1);
    // With the prefix and an '@' present, the result is whether the number parsed; database is
    // filled even when it did not.
    return ok;
}

ReceiptOutcome ReceiptPrinting::print(DocumentEditor &editor)
{
    const ReceiptSettings settings = ReceiptSettings::from(m_session.TMyApplicationOptions);
    const int kind = editor.kind();
    if (kind != Realiz && kind != RealizVoz)
        return refused(QStringLiteral("Чек печатается только для реализации и возврата реализации."));
    if (!editor.isEditable())
        return refused(QStringLiteral("Документ открыт только для просмотра: чек не печатается."));
    // The mark is read before any save. It decides both the repeat ban and whether the journal is
    // searched for an earlier receipt.
    const bool printed = flagIsTrue(editor.header().value(QStringLiteral("CHECK_PRINTED")));
    if (printed && settings.prohibitRepeat)
        return refused(QStringLiteral("Чек по этому документу уже распечатан.\n"
                                      "Повторная печать чека запрещена настройкой рабочего места."));
    // Every failure of the editor's own check is shown together, separated by blank lines, and
    // nothing is printed.
    const QList<DocumentEditor::CheckFailure> failures = editor.check();
    if (!failures.isEmpty()) {
        QStringList texts;
        for (const DocumentEditor::CheckFailure &failure : failures)
            texts << failure.message;
        return refused(texts.join(QStringLiteral("\n\n")));
    }
    const ReceiptDraft draft = ReceiptDraft::fromDocument(editor, settings);
    if (!draft.refusal.isEmpty())
        return refused(draft.refusal);

    // The sale is stored before its receipt prints: a printed receipt never
    // belongs to a sale that could still be discarded.
    if (editor.isNew() || editor.isModified()) {
        try {
            editor.save();
        } catch (const DatabaseError &error) {
            return refused(QStringLiteral("Документ не сохранен, чек не напечатан.\n") + error.message());
        }
    }

    // This key names the database in the reference given to openReceipt, and lastFor searches the
    // journal by the same key and document.
    const QString database = UnmarkedReceipts::databaseKey(m_session.database());
    const QString ref = reference(database, editor.docId());
    // A receipt the register closed while the mark was lost: mark, never print it twice.
    if (!printed) {
        // The search is skipped when the document is already marked: at this point a repeat is
        // allowed by the settings, so a new receipt prints.
        if (const auto earlier = UnmarkedReceipts::lastFor(ElectronicJournal(m_folder), database, editor.docId())) {
            ReceiptOutcome outcome;
            outcome.receiptNumber = earlier->number;
            QString error;
            if (!mark(editor, error)) {
                outcome.status = ReceiptOutcome::Status::PrintedNotMarked;
                outcome.message = QStringLiteral("Чек № %1 по этому документу уже напечатан, но отметка «Чек распечатан» "
                                                 "не сохранена:\n%2")
                                      .arg(earlier->number)
                                      .arg(error);
                return outcome;
            }
            outcome.status = ReceiptOutcome::Status::Printed;
            outcome.message = QStringLiteral("Чек № %1 по этому документу уже был напечатан %2; повторно он не печатается.\n"
                                             "Документ отмечен: «Чек распечатан».")
                                  .arg(earlier->number)
                                  .arg(earlier->time.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
            // A receipt found in the journal counts as printed, so the editor closes as after a
            // new receipt when the setting asks for it.
            outcome.closeEditor = settings.saveAndClose;
            return outcome;
        }
    }

    RegisterBackends::Place place;
    place.frType = settings.frType;
    place.paperWidth = settings.paperWidth;
    place.folder = m_folder;
    std::unique_ptr<FiscalRegister> reg = RegisterBackends::make(place);
    ReceiptOutcome outcome = runRegister(*reg, draft, ref);
    // Disconnect runs after every outcome of runRegister, including a failed connect.
    reg->disconnect();
    if (outcome.status != ReceiptOutcome::Status::Printed)
        return outcome;

    QString error;
    // Only a printed receipt is marked; when the mark fails, the receipt number is kept for the
    // message.
    if (!mark(editor, error)) {
        outcome.status = ReceiptOutcome::Status::PrintedNotMarked;
        outcome.message = QStringLiteral("Чек № %1 напечатан, но отметка «Чек распечатан» не сохранена в документе:\n%2\n"
                                         "При следующем запуске программа предложит сохранить отметку; "
                                         "повторная печать чека по документу только сохранит отметку.")
                              .arg(outcome.receiptNumber)
                              .arg(error);
        return outcome;
    }
    outcome.closeEditor = settings.saveAndClose;
    return outcome;
}

ReceiptOutcome ReceiptPrinting::runRegister(FiscalRegister &reg, const ReceiptDraft &draft, const QString &reference)
{
    ReceiptOutcome outcome;
    outcome.status = ReceiptOutcome::Status::RegisterFailed;
    // Each failure returns a copy of outcome with status RegisterFailed, the register's result,
    // and its text after the fixed first line, followed by any note.
    const auto failed = [&](const RegisterResult &result, const QString &note = QString()) {
        outcome.result = result;
        outcome.message = QStringLiteral("Чек не напечатан.\n") + result.text() + note;
        return outcome;
    };

    RegisterResult result = reg.connect();
    if (!result.ok())
        return failed(result);
    RegisterStatus status;
    result = reg.readStatus(status);
    if (!result.ok())
        return failed(result);
    // A receipt an earlier run left open (the program stopped halfway) goes first.
    if (status.receiptOpen) {
        result = reg.cancelReceipt();
        if (!result.ok())
            return failed(result, QStringLiteral("\nВ регистраторе открыт чек, который не удалось аннулировать."));
    }
    result = reg.openReceipt(draft.kind, reference);
    if (!result.ok())
        return failed(result);

    const auto inReceipt = [&]() -> RegisterResult {
        for (const ReceiptDraft::Line &line : draft.lines) {
            // All pieces but the last go out as text lines, and the last becomes the sale line's
            // text, so three pieces print two text lines and then the sale.
            for (int i = 0; i + 1 < line.pieces.size(); ++i)
                if (const RegisterResult r = reg.printText(line.pieces.at(i)); !r.ok())
                    return r;
            const ReceiptLine receiptLine{line.pieces.last(), line.name, line.price, line.quantity, line.sum};
            // A SaleReturn draft registers every line as a return and a Sale draft as a sale,
            // matching the kind openReceipt was given.
            const RegisterResult r = draft.kind == ReceiptKind::Sale ? reg.registerSale(receiptLine)
                                                                     : reg.registerReturn(receiptLine);
            if (!r.ok())
                return r;
        }
        // The whole document total goes in one payment by the document's method; fromDocument
        // already required it to equal the sum of the lines.
        if (const RegisterResult r = reg.pay(draft.payment, draft.total); !r.ok())
            return r;
        // closeReceipt writes the closed receipt's number straight into outcome, which the success
        // path returns.
        return reg.closeReceipt(&outcome.receiptNumber);
    };
    result = inReceipt();
    if (!result.ok()) {
        // Nothing of a receipt that did not close stays open on the register.
        const RegisterResult cancel = reg.cancelReceipt();
        // A failed cancel adds a note; on the next print, readStatus finds the receipt open and it
        // is cancelled first.
        return failed(result, cancel.ok() ? QString()
                                          : QStringLiteral("\nЧек остался открытым в регистраторе; "
                                                           "он будет аннулирован перед печатью следующего чека."));
    }
    outcome.status = ReceiptOutcome::Status::Printed;
    outcome.result = result;
    return outcome;
}

bool ReceiptPrinting::mark(DocumentEditor &editor, QString &error)
{
    // The mark is a fact about the register, not an edit: it is stored by
    // itself, whatever another workstation changed in the document meanwhile.
    try {
        // Only this one document is marked, through the same call the after-login offer uses.
        UnmarkedReceipts::mark(m_session.database(), {editor.docId()});
    } catch (const DatabaseError &e) {
        error = e.message();
        return false;
    }
    // The editor's row shows the mark as stored; the document was saved before
    // its receipt, so the mark is its only change.
    DataSet &doc = editor.header();
    // The header row enters edit mode only when it is not already editing, then the mark is set
    // and posted.
    if (!doc.isEditing())
        doc.edit();
    doc.setValue(QStringLiteral("CHECK_PRINTED"), QStringLiteral("T"));
    doc.post();
    // Merging the change log and clearing the modified flag keep this stored mark from counting as
    // an unsaved edit, so the window closes without a question.
    doc.mergeChangeLog();
    editor.setModified(false);
    return true;
}
