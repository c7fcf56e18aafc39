/*
 * Drives the line dialog's decisions on one row of the editor, either a document line or an
 * assembly component, chosen at construction. The usual flow is openStock, then setGoods, which
 * fills unit and parameters and calls propose for quantity and cost price; propose then applies
 * the default price kind on realization kinds. check returns the first refusal, and accept logs
 * the change and, for a newly added assembled item, appends its components. Stock figures come
 * from two LineStock caches that stay empty until openStock.
 */
#include "LineEntry.h"
#include "shell/Session.h"

#include "DocumentKinds.h"
#include "DocumentStatements.h"
#include "LineArithmetic.h"
#include "WriteOffControl.h"
#include "common/NumberFormat.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "shell/TDM.h"

#include <QSqlQuery>

QString GeneralNumber(const Decimal &value)
{
    return TrimZeros(value.toString(-1, QChar(u',')));
}

// m_line is a reference to the editor's lines or components set, so every later read and write
// goes to that set's current row.
LineEntry::LineEntry(DocumentEditor &editor, DocumentEditor::LineTarget target, bool adding)
    : m_editor(editor), m_session(editor.session()), m_target(target), m_adding(adding),
      m_line(target == DocumentEditor::LineTarget::Line ? editor.lines() : editor.components())
{
}

// True for any sale kind; otherwise true only when the flag is not true.
bool LineEntry::offersGoods(const QVariant &uslugaFlag) const
{
    return IsSaleKind(kind()) || !flagIsTrue(uslugaFlag);
}

// Both caches share the period, the warehouse and the document, which they leave out of the
// figures. The first is taken on the document date and the second after every document. Opening
// drops whatever was cached before.
void LineEntry::openStock()
{
    DataSet &doc = m_editor.header();
    const int periodId = doc.value(QStringLiteral("RPERIOD_ID")).toInt();
    m_stock.open(m_session.database(), periodId, m_editor.warehouse(), doc.value(QStringLiteral("DATEDOC")).toDate(),
                 m_editor.docId());
    m_stockAtEnd.open(m_session.database(), periodId, m_editor.warehouse(), AfterEveryDocument(), m_editor.docId());
}

QVariant LineEntry::goods(const QString &column) const
{
    const QVariant id = m_line.value(QStringLiteral("ELEMENT_ID"));
    if (id.isNull())
        return QVariant();
    return m_session.DM().cdsTovarLU.lookupValue({QStringLiteral("ID")}, {id}, column);
}

Decimal LineEntry::dec(const char *field) const
{
    return m_line.field(QLatin1String(field))->asDecimal(); // NULL reads as zero
}

StockFigures LineEntry::currentStock() const
{
    return m_stock.find(lineKey());
}

// Null fields become -1, as LineStock does with its rows, so an unset unit or parameter matches
// rows whose value is null. A missing SERIAL field leaves the serial blank, which sums all
// serials.
LineStock::Key LineEntry::lineKey() const
{
    LineStock::Key key;
    const auto intOf = [this](const QString &field) {
        const QVariant v = m_line.value(field);
        return v.isNull() ? -1 : v.toInt();
    };
    key.goodsId = intOf(QStringLiteral("ELEMENT_ID"));
    key.unitId = intOf(QStringLiteral("EDIZM_ID"));
    for (int i = 0; i < 4; ++i)
        key.params[i] = intOf(QStringLiteral("PARAM%1_ID").arg(i + 1));
    if (m_line.findField(QStringLiteral("SERIAL")))
        key.serial = m_line.value(QStringLiteral("SERIAL")).toString();
    return key;
}

// The unit is replaced only when the goods names a default one; the parameters are always reset,
// to -1 when no barcode parameters are given.
void LineEntry::setGoods(int goodsId, const int *barcodeParams)
{
    m_line.setValue(QStringLiteral("ELEMENT_ID"), goodsId);
    const QVariant unit = goods(QStringLiteral("DEF_EDIZM_ID"));
    if (!unit.isNull())
        m_line.setValue(QStringLiteral("EDIZM_ID"), unit);
    for (int i = 0; i < 4; ++i)
        m_line.setValue(QStringLiteral("PARAM%1_ID").arg(i + 1), barcodeParams ? barcodeParams[i] : -1);
    propose();
}

void LineEntry::clearGoods()
{
    m_line.setValue(QStringLiteral("ELEMENT_ID"), QVariant());
    for (int i = 0; i < 4; ++i)
        m_line.setValue(QStringLiteral("PARAM%1_ID").arg(i + 1), -1);
}

// Without goods nothing is proposed and the row is left unchanged.
void LineEntry::propose()
{
    if (m_line.value(QStringLiteral("ELEMENT_ID")).isNull())
        return;
    const QVariant bookPrice = goods(QStringLiteral("CENA_UCH"));
    const Decimal book = bookPrice.isNull() ? Decimal() : bookPrice.value<Decimal>();
    // A component always starts at quantity 1 and the book price, with no stock, rounding or price
    // kind.
    if (isComponent()) {
        m_line.setValue(QStringLiteral("KOLVO"), QVariant::fromValue(Decimal(1)));
        m_line.setValue(QStringLiteral("CENA"), QVariant::fromValue(book));
        return;
    }
    Decimal price = book;
    if (IsOutgoingKind(kind())) {
        const StockFigures stock = currentStock();
        const bool service = flagIsTrue(goods(QStringLiteral("USLUGAF")));
        // A null quantity for goods not in stock makes check refuse the line until one is typed,
        // unless KOLVO_NF_SET_TO_ONE asks for 1.
        if (service || stock.found || m_session.UchetOptions.KOLVO_NF_SET_TO_ONE)
            m_line.setValue(QStringLiteral("KOLVO"), QVariant::fromValue(Decimal(1)));
        else
            m_line.setValue(QStringLiteral("KOLVO"), QVariant());
        // With KINDSPIS_ID 1 the price comes from the stock average: 3 on hand for 100.00 and
        // quantity 1 give a sum of 33.33 and a price of 33.33. Without stock the price is zero.
        if (m_session.UchetOptions.KINDSPIS_ID == 1) {
            if (stock.found) {
                const Decimal sum = RoundMoney(dec("KOLVO") * stock.averagePrice());
                m_line.setValue(QStringLiteral("SUMMA"), QVariant::fromValue(sum));
                // The price is derived back from the rounded sum; a null or zero quantity reads as
                // zero and gives a price of zero.
                price = dec("KOLVO").isZero() ? Decimal() : RoundMoney(Decimal::divide(sum, dec("KOLVO"), 8));
            } else {
                price = Decimal();
            }
        }
    } else {
        m_line.setValue(QStringLiteral("KOLVO"), QVariant::fromValue(Decimal(1)));
    }
    if (m_session.UchetOptions.CELYEROUND)
        price = Decimal::divide(price, 1, 0);
    m_line.setValue(QStringLiteral("CENA"), QVariant::fromValue(price));
    // Runs after CENA is set, since price kind 0 builds on it.
    if (IsRealizKind(kind()))
        applyPriceKind(defaultPriceKind());
}

// Takes the header's POKUP_REALIZ_ID unless it is null or -1, then the session's SkladRealizId
// unless that is -1, then KINDREALIZ_ID from the settings.
int LineEntry::defaultPriceKind() const
{
    const QVariant buyer = m_editor.header().value(QStringLiteral("POKUP_REALIZ_ID"));
    if (!buyer.isNull() && buyer.toInt() != -1)
        return buyer.toInt();
    if (m_session.TGL.SkladRealizId != -1)
        return m_session.TGL.SkladRealizId;
    return m_session.UchetOptions.KINDREALIZ_ID;
}

void LineEntry::applyPriceKind(int priceKind)
{
    const QVariant goodsId = m_line.value(QStringLiteral("ELEMENT_ID"));
    // Goods missing from the lookup leave the sales price untouched, as does any price kind
    // outside 0 to 8.
    if (goodsId.isNull() || !m_session.DM().cdsTovarLU.lookupValue({QStringLiteral("ID")}, {goodsId}, QStringLiteral("ID")).isValid())
        return;
    Decimal price;
    if (priceKind == 0) {
        price = PriceWithMarkup(dec("CENA"), m_session.UchetOptions.NACENKA);
    } else if (priceKind >= 1 && priceKind <= 8) {
        const QVariant p = goods(QStringLiteral("PROD_CENA%1").arg(priceKind));
        price = p.isNull() ? Decimal() : p.value<Decimal>();
    } else {
        return;
    }
    if (m_session.UchetOptions.CELYEROUND)
        price = Decimal::divide(price, 1, 0);
    m_line.setValue(QStringLiteral("CENA_REALIZB"), QVariant::fromValue(price));
}

// Sums the quantities of the set's other rows with the same goods, unit and four parameters.
// Serials are not compared, and rows with a null quantity add nothing.
Decimal LineEntry::otherLinesQuantity() const
{
    Decimal total;
    const QStringList keys{QStringLiteral("ELEMENT_ID"), QStringLiteral("EDIZM_ID"), QStringLiteral("PARAM1_ID"),
                           QStringLiteral("PARAM2_ID"), QStringLiteral("PARAM3_ID"), QStringLiteral("PARAM4_ID")};
    for (int row = 0; row < m_line.rowCount(); ++row) {
        if (row == m_line.currentRow())
            continue;
        bool same = true;
        for (const QString &key : keys)
            same = same && m_line.valueAt(row, m_line.field(key)) == m_line.value(key);
        if (!same)
            continue;
        const QVariant q = m_line.valueAt(row, m_line.field(QStringLiteral("KOLVO")));
        if (!q.isNull())
            total += q.value<Decimal>();
    }
    return total;
}

// The checks run in order and stop at the first refusal: missing fields listed together, then the
// column limits one field at a time, then write-off control.
QString LineEntry::check() const
{
    QStringList missing;
    if (m_line.value(QStringLiteral("ELEMENT_ID")).isNull())
        missing << QStringLiteral("Товар");
    if (m_line.value(QStringLiteral("KOLVO")).isNull())
        missing << QStringLiteral("Количество");
    if (m_line.value(QStringLiteral("EDIZM_ID")).isNull())
        missing << QStringLiteral("Единица измерения");
    if (m_line.value(QStringLiteral("CENA")).isNull())
        missing << QStringLiteral("Цена");
    if (!missing.isEmpty())
        return QStringLiteral("Заполните поля:\n\n") + missing.join(QLatin1Char('\n')) + QLatin1Char('\n');
    // What the columns can hold: quantities below 10^12, money below 10^13; nothing negative.
    const QList<QPair<const char *, Decimal>> limits{{"KOLVO", Decimal(1000000000000)}, {"CENA", Decimal(10000000000000)},
                                                     {"SUMMA", Decimal(10000000000000)}, {"CENA_REALIZB", Decimal(10000000000000)},
                                                     {"SUMMA_REALIZB", Decimal(10000000000000)}};
    for (const auto &[name, limit] : limits) {
        const Field *f = m_line.findField(QLatin1String(name));
        if (!f || f->isNull())
            continue;
        if (f->asDecimal().isNegative())
            return QStringLiteral("Значение поля \"%1\" не может быть отрицательным.").arg(f->displayLabel());
        if (f->asDecimal() >= limit)
            return QStringLiteral("Значение поля \"%1\" слишком велико.").arg(f->displayLabel());
    }
    // Components, kinds without write-off control and services pass without the stock check.
    if (isComponent() || !HasWriteOffControl(kind()) || flagIsTrue(goods(QStringLiteral("USLUGAF"))))
        return QString();

    // FreeFor combines the figures on the document date with those after every document; an
    // unopened stock gives empty figures for both.
    const FreeStock free = FreeFor(currentStock(), m_stockAtEnd.find(lineKey()));
    // Lines of this document not saved yet take from the same stock.
    return WriteOffRefusal(m_session.UchetOptions, free.quantity - otherLinesQuantity(), free.sum, dec("KOLVO"), dec("SUMMA"),
                           m_line.value(QStringLiteral("EDIZM_NAME")).toString());
}

// Logs first, with an operation code chosen by whether the row is a component and by addAnother.
// It then stops unless a main line was newly added to an assembly or dismantling and its goods
// carry the SBORKA flag.
void LineEntry::accept(bool addAnother)
{
    QString detail = QStringLiteral("Новые значения: ТоварID=") + m_line.value(QStringLiteral("ELEMENT_ID")).toString()
                     + QStringLiteral("; Кол-во=") + NumText3(dec("KOLVO")) + QStringLiteral("; Сумма=") + MoneyText(dec("SUMMA"), m_session.UchetOptions);
    if (!isComponent() && IsSaleKind(kind()))
        detail += QStringLiteral("; Сумма_реализ=") + MoneyText(dec("SUMMA_REALIZ"), m_session.UchetOptions);
    const int log = m_session.log().start(isComponent() ? 41 : (addAnother ? 9 : 8), detail);
    m_session.log().setDocId(log, m_editor.docId());
    m_session.log().setMoveId(log, m_line.value(QStringLiteral("ID")).toInt());
    m_session.log().setTovarId(log, m_line.value(QStringLiteral("ELEMENT_ID")).toInt());
    m_session.log().finish(log);

    if (isComponent() || !m_adding || (kind() != Sborka && kind() != Razborka)
        || !flagIsTrue(goods(QStringLiteral("SBORKA"))))
        return;
    // An assembled item brings its composition, scaled to the item's quantity.
    Query composition(DocumentStatements::assemblyComposition(), m_session.database());
    composition.setParam(QStringLiteral("SBORKA_ID"), m_line.value(QStringLiteral("ELEMENT_ID")));
    QSqlQuery rows = composition.select();
    DataSet &components = m_editor.components();
    const int lineId = m_line.value(QStringLiteral("ID")).toInt();
    const Decimal quantity = dec("KOLVO");
    while (rows.next()) {
        const int goodsId = rows.value(0).toInt();
        Decimal price;
        if (m_session.UchetOptions.KINDSPIS_ID == 1) {
            // With KINDSPIS_ID 1 the price is the rounded average for the first unit and
            // parameters of the goods in stock. It is zero when the stock is not open or holds
            // none of them.
            price = RoundMoney(m_stock.firstOf(goodsId).averagePrice());
        } else {
            const QVariant book = m_session.DM().cdsTovarLU.lookupValue({QStringLiteral("ID")}, {goodsId}, QStringLiteral("CENA_UCH"));
            price = book.isNull() ? Decimal() : book.value<Decimal>();
        }
        // The per-item quantity is parsed with 3 decimals and multiplied by the line's: 2 items
        // needing 1.5 each give 3, and at a price of 10.00 a sum of 30.00.
        const Decimal componentQuantity = quantity * Decimal::parse(rows.value(2).toString(), 3);
        components.append();
        // ID and NPP come from the database generators. SBPOS_ID ties the component to the line's
        // ID, and its place is the header's warehouse.
        components.setValue(QStringLiteral("ID"), nextId(QStringLiteral("GET_MOVES_ID"), QStringLiteral("ID"), m_session.database()));
        components.setValue(QStringLiteral("DOC_ID"), m_editor.docId());
        components.setValue(QStringLiteral("SBPOS_ID"), lineId);
        components.setValue(QStringLiteral("NPP"), nextId(QStringLiteral("GET_MOVES_NPP"), QStringLiteral("NPP"), m_session.database()));
        components.setValue(QStringLiteral("ELEMENT_ID"), goodsId);
        components.setValue(QStringLiteral("EDIZM_ID"), rows.value(1));
        for (int i = 1; i <= 4; ++i)
            components.setValue(QStringLiteral("PARAM%1_ID").arg(i), -1);
        components.setValue(QStringLiteral("DIR_FLAG"), -1);
        components.setValue(QStringLiteral("CENA"), QVariant::fromValue(price));
        components.setValue(QStringLiteral("KOLVO"), QVariant::fromValue(componentQuantity));
        components.setValue(QStringLiteral("SUMMA"), QVariant::fromValue(price * componentQuantity));
        components.setValue(QStringLiteral("SLOCAT_ID"), m_editor.header().value(QStringLiteral("SKLAD_ID")));
        components.post();
    }
    m_editor.setModified(true);
}
