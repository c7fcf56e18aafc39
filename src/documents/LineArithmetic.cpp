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
    const Decimal rates = rate1 + kHundred + rate2;
    if (ndsVariant == 0) {
        t.cenaWNds = Decimal::divide(cenaRealiz * rates, kHundred, 2);
        // divide() rounds the exact quotient once, half to even: RoundMoney.
        t.summaNds = Decimal::divide(rate1 * summaRealiz, kHundred, 2);
        t.summaNds2 = Decimal::divide(rate2 * summaRealiz, kHundred, 2);
        t.summaWNds = t.summaNds + summaRealiz + t.summaNds2;
    } else {
        t.cenaWNds = cenaRealiz;
        t.summaNds = quotient(rate1 * summaRealiz, rates, 2);
        t.summaNds2 = quotient(rate2 * summaRealiz, rates, 2);
        t.summaWNds = summaRealiz;
    }
    return t;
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
    struct Reset { bool &flag; ~Reset() { flag = false; } } reset{m_busy};

    const QByteArray name = fieldName.toUpper().toLatin1();
    const bool realiz = m_which == Lines::Goods && m_realiz();
    if (name == "KOLVO") {
        set("SUMMA", dec("CENA") * dec("KOLVO"));
        if (realiz) {
            set("SUMMA_REALIZB", dec("CENA_REALIZB") * dec("KOLVO"));
            fromSalesBeforeDiscount();
        }
    } else if (name == "CENA") {
        set("SUMMA", dec("CENA") * dec("KOLVO"));
    } else if (name == "SUMMA") {
        if (!isNull("KOLVO"))
            set("CENA", quotient(dec("SUMMA"), dec("KOLVO"), 2));
    } else if (m_which == Lines::Components) {
        return;
    } else if (name == "CENA_REALIZB") {
        set("SUMMA_REALIZB", dec("CENA_REALIZB") * dec("KOLVO"));
        fromSalesBeforeDiscount();
    } else if (name == "SUMMA_REALIZB") {
        if (!isNull("KOLVO"))
            set("CENA_REALIZB", quotient(dec("SUMMA_REALIZB"), dec("KOLVO"), 2));
        fromSalesBeforeDiscount();
    } else if (name == "SKIDKAPR") {
        fromSalesBeforeDiscount();
    } else if (name == "SUMMA_SKIDKA") {
        set("SUMMA_REALIZ", dec("SUMMA_REALIZB") - dec("SUMMA_SKIDKA"));
        set("SKIDKAPR", quotient(dec("SUMMA_SKIDKA") * kHundred, dec("SUMMA_REALIZB"), 6));
        set("CENA_REALIZ", quotient(dec("SUMMA_REALIZ"), dec("KOLVO"), 2));
        taxes();
    } else if (name == "CENA_REALIZ") {
        set("SUMMA_REALIZ", dec("CENA_REALIZ") * dec("KOLVO"));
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
    const Decimal skidka = Decimal::divide(dec("SKIDKAPR") * dec("SUMMA_REALIZB"), kHundred, 2);
    set("SUMMA_SKIDKA", skidka);
    set("SUMMA_REALIZ", dec("SUMMA_REALIZB") - skidka);
    fromSalesSum();
}

void LineArithmetic::fromSalesSum()
{
    set("CENA_REALIZ", quotient(dec("SUMMA_REALIZ"), dec("KOLVO"), 2));
    taxes();
}

void LineArithmetic::taxes()
{
    const LineTaxes t = ComputeLineTaxes(m_ndsVariant(), dec("STAVKA_NDS"), dec("STAVKA_NDS2"), dec("CENA_REALIZ"),
                                         dec("SUMMA_REALIZ"));
    set("CENA_W_NDS", t.cenaWNds);
    set("SUMMA_NDS", t.summaNds);
    set("SUMMA_NDS2", t.summaNds2);
    set("SUMMA_W_NDS", t.summaWNds);
}
