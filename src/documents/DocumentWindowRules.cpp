/*
 * Decides what the document window shows for a kind, its stock direction and the user's rights,
 * and how the window closes. DocumentLayout::decide works all of this out in one call. The closing
 * functions form two steps. question() comes first. When it returns None, withoutQuestion() gives
 * the outcome; otherwise afterAnswer() takes the user's reply.
 */
#include "DocumentWindowRules.h"

#include "common/Rights.h"

DocumentLayout DocumentLayout::decide(int kind, int oper, const Rights &rights)
{
    DocumentLayout layout;
    // SpisOstSoob and VvodOstSoob keep the default Warehouse direction even though they have
    // lines. For other kinds with lines, the sign of oper picks the words: oper = -1 gives
    // FromWarehouse, oper = 3 gives ToWarehouse.
    if (KindHasLines(kind) && kind != SpisOstSoob && kind != VvodOstSoob)
        layout.direction = oper < 0 ? Direction::FromWarehouse : oper > 0 ? Direction::ToWarehouse : Direction::Warehouse;
    layout.componentsShown = kind == Sborka || kind == Razborka;
    const bool manager = !rights.isSeller();
    layout.makeDocShown = manager
                          && QList<int>{Prihod, Perem, VvodOstSklad, SpisOstSklad, Realiz, Doveren, Schet, ZakPrihod, ZakPerem,
                                        ZakRashod, ZakRealiz}
                                 .contains(kind);
    // The menu is filled with the derived kinds the user may see, whether or not the button itself
    // is shown.
    for (const DerivedDocument &derived : DerivedDocuments(kind))
        if (rights.maySeeKind(derived.kind))
            layout.makeKinds << derived;
    layout.printChequeShown = kind == Realiz || kind == RealizVoz;
    layout.sumShown = manager && rights.seesCosts();
    layout.columnsEnabled = rights.seesCosts();
    return layout;
}

bool WarehouseEditable(int kind, bool editable, int currentWarehouse)
{
    if (!editable)
        return false;
    // -2 is the all-warehouses work state, so any kind's warehouse may be picked then. A
    // transfer's warehouse may be picked at any warehouse.
    return kind == Perem || currentWarehouse == -2;
}

DocumentClosing::Question DocumentClosing::question(Mode mode, bool modified)
{
    if (mode == Mode::Save)
        return Question::Save;
    return modified ? Question::SaveChanges : Question::None;
}

DocumentClosing::Outcome DocumentClosing::withoutQuestion(bool isNew, bool editable)
{
    // Only a new document in an editable window is discarded. A read-only new document just
    // closes.
    return isNew && editable ? Outcome::Discard : Outcome::Close;
}

DocumentClosing::Outcome DocumentClosing::afterAnswer(Answer answer, bool editable)
{
    if (answer == Answer::Cancel)
        return Outcome::Stay;
    // Yes on a read-only document cannot save, so it ends as Discard, like No.
    if (answer == Answer::Yes && editable)
        return Outcome::Save;
    return Outcome::Discard;
}
