/*
 * Computes the line dialog's layout in one pass: flags that also hold for components are set
 * first, then components return early, so every later flag stays false and no read-only fields are
 * added for them.
 */
#include "LineDialogRules.h"

#include "DocumentKinds.h"
#include "common/Rights.h"
#include "common/UchetOptions.h"

LineDialogLayout LineDialogLayout::decide(int kind, bool component, const Rights &rights, const TMyUchetOptions &options)
{
    LineDialogLayout layout;
    // Stock is shown only for main lines of kinds that take goods out; order info also needs
    // SHOW_ZAKINFO.
    layout.stockShown = !component && IsOutgoingKind(kind);
    layout.orderInfoShown = layout.stockShown && options.SHOW_ZAKINFO;
    // The seller sees the cost of components only: an assembly is priced from them.
    layout.costsShown = rights.seesCosts() && (!rights.isSeller() || component);
    if (component)
        return layout;
    layout.placesShown = options.USE_SLOCAT;
    layout.destinationPlaceShown = QList<int>{Perem, PeremVoz, ZakPerem, ZakSbPerem}.contains(kind);
    layout.salesShown = IsRealizKind(kind);
    layout.secondTaxShown = options.USENALOG2F;
    layout.priceKindEditable = rights.mayChoosePriceKind();
    // Sales prices become read-only without the right to change them.
    if (!rights.mayChangeSalePrices())
        layout.readOnlyFields << QStringLiteral("CENA_REALIZB") << QStringLiteral("SUMMA_REALIZB");
    // Taxes and the sums with them are computed.
    layout.readOnlyFields << QStringLiteral("SUMMA_NDS") << QStringLiteral("SUMMA_NDS2") << QStringLiteral("CENA_W_NDS")
                          << QStringLiteral("SUMMA_W_NDS");
    return layout;
}
