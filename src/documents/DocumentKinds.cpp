/*
 * Classifies document kinds for the rest of the documents code. Three kind lists are built once in
 * function-local statics and returned by reference, and membership tests search them. Range tests
 * depend on the order of the DocKind enum. A kind's return kind and its derived-document menu are
 * fixed tables, and its display name comes from the metadata or the kinds lookup.
 */
#include "DocumentKinds.h"
#include "shell/Session.h"

#include "common/TDMMT.h"
#include "shell/TDM.h"

const QVector<int> &OutgoingKinds()
{
    // Built on the first call only; every later call returns the same vector.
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
    // Depends on the enum's order: the three ranges are ids 1–10, 13–19 and 24–31. That leaves out
    // PrihKassa, RashKassa, VvodOstKassa, SpisOstKassa, CagentOstatok and CagentRaschet, and
    // inserting a kind into the enum changes this answer.
    return (kind >= Prihod && kind <= RealizVoz) || (kind >= Doveren && kind <= SpisOstSoob)
           || (kind >= ZakPrihod && kind <= ZakSbRealiz);
}

bool KindHasSignedAmount(int kind)
{
    return kind == CagentOstatok || kind == CagentRaschet;
}

int ReturnKindOf(int kind)
{
    switch (kind) {
    case Prihod: return PrihodVoz;
    case Rashod: return RashodVoz;
    case Perem: return PeremVoz;
    case Realiz: return RealizVoz;
    default: return -1;
    }
}

bool IsOrderKind(int kind)
{
    // Covers ZakPrihod to ZakRealiz only; the ZakSb kinds after them are not counted as orders
    // here.
    return kind >= ZakPrihod && kind <= ZakRealiz;
}

QVector<DerivedDocument> DerivedDocuments(int sourceKind)
{
    // Captions shared by several source kinds below; a kind not listed gets an empty list.
    const QString ret = QStringLiteral("Создать возврат...");
    const QString realiz = QStringLiteral("Создать реализацию...");
    const QString raschet = QStringLiteral("Создать расчет с контрагентом...");
    switch (sourceKind) {
    case Prihod:
        return {{PrihodVoz, ret}, {Rashod, QStringLiteral("Создать расход...")}, {Realiz, realiz},
                {Perem, QStringLiteral("Создать перемещение...")}, {CagentRaschet, raschet}};
    case Perem: return {{PeremVoz, ret}, {Realiz, realiz}};
    case VvodOstSklad: return {{SpisOstSklad, QStringLiteral("Создать списание остатков со склада...")}};
    case SpisOstSklad: return {{VvodOstSklad, QStringLiteral("Создать ввод остатков на склад...")}};
    case Realiz:
        return {{RealizVoz, ret}, {SchetFact, QStringLiteral("Создать счет-фактуру...")},
                {PrihKassa, QStringLiteral("Создать приход в кассу...")}, {CagentRaschet, raschet}};
    case Doveren: return {{Prihod, QStringLiteral("Создать приход...")}};
    case Schet: return {{Realiz, realiz}};
    case ZakPrihod: return {{Prihod, QStringLiteral("Создать приход...")}};
    case ZakPerem: return {{Perem, QStringLiteral("Создать перемещение...")}};
    case ZakRashod: return {{Rashod, QStringLiteral("Создать расход...")}};
    case ZakRealiz: return {{Realiz, realiz}};
    default: return {};
    }
}

QString KindName(Session &session, const QVariant &kind)
{
    if (kind.isNull())
        return QString();
    // Metadata may be absent, and a kind it does not know falls through too. In both cases the
    // name comes from the cdsKindDocLU row whose ID equals kind.
    if (const TMETADATA *metadata = session.DMMT().Metadata()) {
        TMTDOCTYPE docType;
        if (metadata->GetDocTypeById(kind.toInt(), docType))
            return docType.NAME;
    }
    return session.DM().cdsKindDocLU.lookupValue({QStringLiteral("ID")}, {kind}, QStringLiteral("NAME")).toString();
}
