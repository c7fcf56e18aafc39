#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

class Session;

// The kinds of documents, as KINDDOC.ID holds them.
enum DocKind : int {
    Prihod = 1, PrihodVoz, Rashod, RashodVoz, Perem, PeremVoz, VvodOstSklad, SpisOstSklad, Realiz, RealizVoz,
    PrihKassa, RashKassa, Doveren, Schet, SchetFact, Sborka, Razborka, VvodOstSoob, SpisOstSoob, VvodOstKassa,
    SpisOstKassa, CagentOstatok, CagentRaschet, ZakPrihod, ZakPerem, ZakRashod, ZakRealiz, ZakSbPrihod, ZakSbPerem,
    ZakSbRashod, ZakSbRealiz
};

inline constexpr int kFirstDocKind = Prihod;
inline constexpr int kLastDocKind = ZakSbRealiz;

// Goods leave the warehouse: the line dialog shows stock and controls write-offs.
const QVector<int> &OutgoingKinds();
// Lines carry sale prices, discount and taxes; the header the sales totals.
const QVector<int> &RealizKinds();
// A new one gets buyer and firm defaults and zero sales totals.
const QVector<int> &SaleKinds();

// The kind's name in the interface language (the metadata's, once loaded at
// login), else the name in the kinds lookup; empty for no kind.
QString KindName(Session &session, const QVariant &kind);

bool IsOutgoingKind(int kind);
bool IsRealizKind(int kind);
bool IsSaleKind(int kind);

// Kinds with goods lines; cash kinds carry an amount only, settlements a signed amount.
bool KindHasLines(int kind);
bool KindHasSignedAmount(int kind);

// A document the editor offers to make from an open one of another kind.
struct DerivedDocument
{
    int kind;
    QString caption; // the action's caption in the editor's "Создать" menu
};
// What a document of sourceKind may create, in menu order (empty for most kinds).
QVector<DerivedDocument> DerivedDocuments(int sourceKind);
// The return kind of a receipt, issue, transfer or sale; -1 for other kinds.
int ReturnKindOf(int kind);
// Orders: the document made from one records it as its order.
bool IsOrderKind(int kind);
