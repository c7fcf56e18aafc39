/*
 * Turns a typed or scanned code into a document line. find resolves the code against the goods
 * lookup's main barcode, then against the additional barcodes dataset. lineOf looks for an
 * existing line of those goods with equal parameters and no serial. enter then either raises that
 * line's quantity by one or adds a new line with quantity 1. Both changes go through the editor's
 * changeLine or addLine with a LineEntry that opens stock, runs check and accepts only when check
 * returns no refusal text.
 */
#include "BarcodeEntry.h"

#include "DocumentEditor.h"
#include "LineEntry.h"
#include "shell/Session.h"
#include "shell/TDM.h"

BarcodeEntry::BarcodeEntry(DocumentEditor &editor)
    : m_editor(editor)
{
}

std::optional<BarcodeEntry::Goods> BarcodeEntry::find(Session &session, const QString &code)
{
    // Surrounding spaces are dropped, and an empty or all-blank code finds nothing.
    const QString barcode = code.trimmed();
    if (barcode.isEmpty())
        return std::nullopt;
    Goods goods;
    // A main barcode names the goods without parameters, so params stay all -1 and withParams
    // stays false.
    const QVariant main = session.DM().cdsTovarLU.lookupValue({QStringLiteral("EAN13")}, {barcode}, QStringLiteral("ID"));
    if (main.isValid() && !main.isNull()) {
        goods.id = main.toInt();
        return goods;
    }
    // An additional barcode also stores four parameter ids. Each is read by the same barcode key,
    // and a NULL one becomes -1.
    const DataSet &extra = session.DM().cdsBarcode;
    const QVariant owner = extra.lookupValue({QStringLiteral("BARCODE")}, {barcode}, QStringLiteral("TOVAR_ID"));
    if (!owner.isValid() || owner.isNull())
        return std::nullopt;
    goods.id = owner.toInt();
    goods.withParams = true;
    for (int i = 0; i < 4; ++i) {
        const QVariant param = extra.lookupValue({QStringLiteral("BARCODE")}, {barcode}, QStringLiteral("PARAM%1_ID").arg(i + 1));
        goods.params[i] = param.isNull() ? -1 : param.toInt();
    }
    return goods;
}

int BarcodeEntry::lineOf(const Goods &goods) const
{
    DataSet &lines = m_editor.lines();
    const Field *element = lines.field(QStringLiteral("ELEMENT_ID"));
    const Field *serial = lines.findField(QStringLiteral("SERIAL"));
    // Scans the rows in order and returns the first match. Rows with a non-blank serial are
    // skipped, and when the lines have no SERIAL field no row is skipped. NULL parameters read as
    // -1, so goods found by a main barcode match only lines without parameters.
    for (int row = 0; row < lines.rowCount(); ++row) {
        if (lines.valueAt(row, element).toInt() != goods.id)
            continue;
        if (serial && !lines.valueAt(row, serial).toString().trimmed().isEmpty())
            continue;
        bool same = true;
        for (int i = 0; i < 4 && same; ++i) {
            const QVariant param = lines.valueAt(row, lines.field(QStringLiteral("PARAM%1_ID").arg(i + 1)));
            same = (param.isNull() ? -1 : param.toInt()) == goods.params[i];
        }
        if (same)
            return row;
    }
    return -1;
}

BarcodeEntry::Outcome BarcodeEntry::enter(const QString &code)
{
    Session &session = m_editor.session();
    // Refused before any lookup when the document is read only.
    if (!m_editor.isEditable())
        return {Result::Refused, QStringLiteral("Документ открыт только для просмотра.")};
    const std::optional<Goods> goods = find(session, code);
    const auto unknown = [&code]() {
        return Outcome{Result::Unknown, QStringLiteral("Товар со штрих-кодом \"%1\" не найден.").arg(code.trimmed())};
    };
    if (!goods)
        return unknown();
    {
        // A throw-away LineEntry only asks whether this kind of line accepts the goods. The block
        // ends it before the lines are touched.
        LineEntry probe(m_editor, DocumentEditor::LineTarget::Line, true);
        const QVariant service = session.DM().cdsTovarLU.lookupValue({QStringLiteral("ID")}, {goods->id}, QStringLiteral("USLUGAF"));
        // Goods the line does not offer are reported as Unknown, with the same message as a
        // barcode that is not found.
        if (!probe.offersGoods(service))
            return unknown(); // services go only into sales
    }

    const int row = lineOf(*goods);
    if (row >= 0) {
        // The found row's quantity grows by one, e.g. 3 becomes 4. If check refuses, accept is
        // skipped and the refusal text comes back as Refused.
        const QString refusal = m_editor.changeLine(row, [this]() {
            LineEntry entry(m_editor, DocumentEditor::LineTarget::Line, false);
            entry.openStock();
            DataSet &line = entry.line();
            line.setValue(QStringLiteral("KOLVO"), QVariant::fromValue(line.field(QStringLiteral("KOLVO"))->asDecimal() + Decimal(1)));
            const QString refused = entry.check();
            if (refused.isEmpty())
                entry.accept(false);
            return refused;
        });
        return refusal.isEmpty() ? Outcome{Result::Increased, QString()} : Outcome{Result::Refused, refusal};
    }
    // The new line gets the goods and, for an additional barcode, its parameters, with quantity 1.
    // A non-empty text from check means the line is not accepted.
    const QString refusal = m_editor.addLine([this, &goods]() {
        LineEntry entry(m_editor, DocumentEditor::LineTarget::Line, true);
        entry.openStock();
        entry.setGoods(goods->id, goods->withParams ? goods->params.data() : nullptr);
        entry.line().setValue(QStringLiteral("KOLVO"), QVariant::fromValue(Decimal(1)));
        const QString refused = entry.check();
        if (refused.isEmpty())
            entry.accept(false);
        return refused;
    });
    return refusal.isEmpty() ? Outcome{Result::Added, QString()} : Outcome{Result::Refused, refusal};
}
