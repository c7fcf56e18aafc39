#pragma once

#include "platform/data/Decimal.h"

#include <QString>
#include <functional>

class DataSet;

// Taxes of one sales line. Variant 0 puts the taxes on top of the price,
// variant 1 takes them as included in it.
struct LineTaxes
{
    Decimal cenaWNds;
    Decimal summaNds;
    Decimal summaNds2;
    Decimal summaWNds;
};
LineTaxes ComputeLineTaxes(int ndsVariant, const Decimal &rate1, const Decimal &rate2, const Decimal &cenaRealiz,
                           const Decimal &summaRealiz);

// The sales price of a book price with a mark-up in percent, to the kopeck
// (the database's P_CALCMOVES prices by the same rule).
Decimal PriceWithMarkup(const Decimal &price, const Decimal &markupPercent);

// Keeps price, quantity, discount, taxes and sums of a document line
// consistent whichever of them the user types. Each derived value is computed
// once from what was typed: a value the user entered is never computed back
// from the sums it produced, so a price typed with a fractional quantity keeps
// its kopecks.
class LineArithmetic
{
public:
    enum class Lines { Goods, Components };

    // realiz: whether the document carries sales prices; ndsVariant: the
    // header's NDSVDOC. Both are asked at each change.
    LineArithmetic(DataSet &lines, Lines which, std::function<bool()> realiz, std::function<int()> ndsVariant);

    // Sets the change rules on the stored fields (define the fields first).
    void install();
    // The rule of one field, as if the user had changed it.
    void fieldChanged(const QString &fieldName);

private:
    Decimal dec(const char *field) const;
    bool isNull(const char *field) const;
    void set(const char *field, const Decimal &value);
    void fromSalesBeforeDiscount(); // discount and the sales sum from SUMMA_REALIZB
    void fromSalesSum();            // taxes from SUMMA_REALIZ
    void taxes();

    DataSet &m_lines;
    Lines m_which;
    std::function<bool()> m_realiz;
    std::function<int()> m_ndsVariant;
    bool m_busy = false;
};
