/*
 * Computes line taxes and marked-up prices with Decimal to the kopeck. LineArithmetic hooks a
 * dataset's price, quantity, discount and tax fields so that a change to one recomputes the fields
 * that depend on it. install() attaches onChange handlers that call fieldChanged. The m_busy guard
 * stops the values it writes from starting rules of their own, so each change runs a single chain:
 * quantity or price to sums, the sum before discount to the discount and sales sum, then the sales
 * price and finally the taxes.
 */
#include "LineArithmetic.h"

#include "platform/data/DataSet.h"

namespace {

const Decimal kHundred = 100;

// a / b at the scale of the field it goes into; 0 when b is 0.
Decimal quotient(const Decimal &a, const Decimal &b, int scale)
{
    return b.isZero() ? Decimal() : Decimal::divide(a, b, scale);
}

} // namespace

LineTaxes ComputeLineTaxes(int ndsVariant, const Decimal &rate1, const Decimal &rate2, const Decimal &cenaRealiz,
                           const Decimal &summaRealiz)
{
    LineTaxes t;
    // Both variants use the sum of 100 and the two rates; rates 20 and 0 give 120.
    const Decimal rates = rate1 + kHundred + rate2;
    // Variant 0 adds the taxes on top. Price 10,00 at rate 20 gives 12,00, and a sum of 50,00
    // gives tax 10,00 and 60,00 in all.
    if (ndsVariant == 0) {
        // mulDiv() rounds the exact quotient once, half to even, as the
        // database prices lines (P_CALCMOVES).
        t.cenaWNds = Decimal::mulDiv(cenaRealiz, rates, kHundred, 2);
        t.summaNds = Decimal::mulDiv(rate1, summaRealiz, kHundred, 2);
        t.summaNds2 = Decimal::mulDiv(rate2, summaRealiz, kHundred, 2);
        t.summaWNds = t.summaNds + summaRealiz + t.summaNds2;
    } else {
        // Variant 1 takes the tax out of the sum: 60,00 at rate 20 gives 60 × 20 / 120 = 10,00,
        // and price and total stay as entered.
        t.cenaWNds = cenaRealiz;
        // A zero divisor gives zero taxes instead of a division.
        t.summaNds = rates.isZero() ? Decimal() : Decimal::mulDiv(rate1, summaRealiz, rates, 2);
        t.summaNds2 = rates.isZero() ? Decimal() : Decimal::mulDiv(rate2, summaRealiz, rates, 2);
        t.summaWNds = summaRealiz;
    }
    return t;
}

Decimal PriceWithMarkup(const Decimal &price, const Decimal &markupPercent)
{
    // Price 80,00 with a 25 percent mark-up gives 80 × 125 / 100 = 100,00.
    return Decimal::mulDiv(price, kHundred + markupPercent, kHundred, 2);
}

LineArithmetic::LineArithmetic(DataSet &lines, Lines which, std::function<bool()> realiz,
                               std::function<int()> ndsVariant)
    : m_lines(lines), m_which(which), m_realiz(std::move(realiz)), m_ndsVariant(std::move(ndsVariant))
{
}

void LineArithmetic::install()
{
    QStringList names{QStringLiteral("KOLVO"), QStringLiteral("CENA"), QStringLiteral("SUMMA")};
    if (m_which == Lines::Goods)
        names << QStringLiteral("CENA_REALIZB") << QStringLiteral("SUMMA_REALIZB") << QStringLiteral("SKIDKAPR")
              << QStringLiteral("SUMMA_SKIDKA") << QStringLiteral("CENA_REALIZ") << QStringLiteral("SUMMA_REALIZ")
              << QStringLiteral("STAVKA_NDS") << QStringLiteral("STAVKA_NDS2");
    for (const QString &name : std::as_const(names)) {
        // A field the dataset lacks gets no rule, so the same name list works for datasets without
        // some of these fields.
        Field *f = m_lines.findField(name);
        if (f)
            f->onChange = [this, name](Field &) { fieldChanged(name); };
    }
}

Decimal LineArithmetic::dec(const char *field) const
{
    return m_lines.field(QLatin1String(field))->asDecimal(); // NULL reads as zero
}

bool LineArithmetic::isNull(const char *field) const
{
    return m_lines.field(QLatin1String(field))->isNull();
}

void LineArithmetic::set(const char *field, const Decimal &value)
{
    m_lines.field(QLatin1String(field))->setValue(QVariant::fromValue(value));
}

void LineArithmetic::fieldChanged(const QString &fieldName)
{
    if (m_busy)
        return; // a value this rule writes starts no rule of its own
    m_busy = true;
    // The guard clears m_busy on every way out, including the early return for component lines.
    struct Reset { bool &flag; ~Reset() { flag = false; } } reset{m_busy};

    // Names are compared in upper case, so a rule starts whatever case the field name was given
    // in.
    const QByteArray name = fieldName.toUpper().toLatin1();
    // A quantity change updates the sales sums only on goods lines of a document with sales
    // prices. That is asked again at each change.
    const bool realiz = m_which == Lines::Goods && m_realiz();
    if (name == "KOLVO") {
        set("SUMMA", Decimal::product(dec("CENA"), dec("KOLVO"), 2));
        if (realiz) {
            set("SUMMA_REALIZB", Decimal::product(dec("CENA_REALIZB"), dec("KOLVO"), 2));
            fromSalesBeforeDiscount();
        }
    } else if (name == "CENA") {
        set("SUMMA", Decimal::product(dec("CENA"), dec("KOLVO"), 2));
    } else if (name == "SUMMA") {
        // With no quantity entered, the price is left alone. A zero quantity gives price 0 through
        // quotient.
        if (!isNull("KOLVO"))
            set("CENA", quotient(dec("SUMMA"), dec("KOLVO"), 2));
    } else if (m_which == Lines::Components) {
        // Component lines stop here because they have no sales fields.
        return;
    } else if (name == "CENA_REALIZB") {
        set("SUMMA_REALIZB", Decimal::product(dec("CENA_REALIZB"), dec("KOLVO"), 2));
        fromSalesBeforeDiscount();
    } else if (name == "SUMMA_REALIZB") {
        if (!isNull("KOLVO"))
            set("CENA_REALIZB", quotient(dec("SUMMA_REALIZB"), dec("KOLVO"), 2));
        fromSalesBeforeDiscount();
    } else if (name == "SKIDKAPR") {
        fromSalesBeforeDiscount();
    } else if (name == "SUMMA_SKIDKA") {
        set("SUMMA_REALIZ", dec("SUMMA_REALIZB") - dec("SUMMA_SKIDKA"));
        set("SKIDKAPR", dec("SUMMA_REALIZB").isZero() ? Decimal()
                                                      : Decimal::mulDiv(dec("SUMMA_SKIDKA"), kHundred, dec("SUMMA_REALIZB"), 6));
        set("CENA_REALIZ", quotient(dec("SUMMA_REALIZ"), dec("KOLVO"), 2));
        // A typed discount sum has set the sales sum and the percent back from it at scale 6 (5,00
        // off 40,00 gives 12,5), and the sales price from the sum that is left.
        taxes();
    } else if (name == "CENA_REALIZ") {
        set("SUMMA_REALIZ", Decimal::product(dec("CENA_REALIZ"), dec("KOLVO"), 2));
        taxes();
    } else if (name == "SUMMA_REALIZ") {
        set("CENA_REALIZ", quotient(dec("SUMMA_REALIZ"), dec("KOLVO"), 2));
        taxes();
    } else if (name == "STAVKA_NDS" || name == "STAVKA_NDS2") {
        taxes();
    }
}

void LineArithmetic::fromSalesBeforeDiscount()
{
    // The discount is the percent of the sum before it, to the kopeck: 10 percent of 33,33 gives
    // 3,33, leaving 30,00.
    const Decimal skidka = Decimal::mulDiv(dec("SKIDKAPR"), dec("SUMMA_REALIZB"), kHundred, 2);
    set("SUMMA_SKIDKA", skidka);
    set("SUMMA_REALIZ", dec("SUMMA_REALIZB") - skidka);
    // With a discount, the sales price comes from the remaining sum divided by the quantity.
    if (!skidka.isZero()) {
        fromSalesSum();
        return;
    }
    // Without a discount the sales price is the price before it, as the
    // database prices lines: 0,33 × 0,5 keeps the price 0,33.
    set("CENA_REALIZ", dec("CENA_REALIZB"));
    taxes();
}

void LineArithmetic::fromSalesSum()
{
    set("CENA_REALIZ", quotient(dec("SUMMA_REALIZ"), dec("KOLVO"), 2));
    taxes();
}

void LineArithmetic::taxes()
{
    // The tax variant is read at each call, so a change to the header's NDSVDOC takes effect at
    // the next line change.
    const LineTaxes t = ComputeLineTaxes(m_ndsVariant(), dec("STAVKA_NDS"), dec("STAVKA_NDS2"), dec("CENA_REALIZ"),
                                         dec("SUMMA_REALIZ"));
    set("CENA_W_NDS", t.cenaWNds);
    set("SUMMA_NDS", t.summaNds);
    set("SUMMA_NDS2", t.summaNds2);
    set("SUMMA_W_NDS", t.summaWNds);
}
