#include "DocumentKinds.h"

const QVector<int> &OutgoingKinds()
{
    static const QVector<int> kinds{PrihodVoz, Rashod, Perem, SpisOstSklad, Realiz, Schet, SchetFact, Razborka,
                                    ZakPerem, ZakRashod, ZakRealiz};
    return kinds;
}

const QVector<int> &RealizKinds()
{
    static const QVector<int> kinds{Realiz, RealizVoz, Schet, SchetFact, ZakRealiz, ZakSbRealiz};
    return kinds;
}

const QVector<int> &SaleKinds()
{
    static const QVector<int> kinds{Realiz, RealizVoz, Schet, SchetFact};
    return kinds;
}

bool IsOutgoingKind(int kind)
{
    return OutgoingKinds().contains(kind);
}

bool IsRealizKind(int kind)
{
    return RealizKinds().contains(kind);
}

bool IsSaleKind(int kind)
{
    return SaleKinds().contains(kind);
}

bool KindHasLines(int kind)
{
    return (kind >= Prihod && kind <= RealizVoz) || (kind >= Doveren && kind <= SpisOstSoob)
           || (kind >= ZakPrihod && kind <= ZakSbRealiz);
}

bool KindHasSignedAmount(int kind)
{
    return kind == CagentOstatok || kind == CagentRaschet;
}
