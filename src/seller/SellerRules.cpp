/*
 * Joins the journal's rules with a list that is usable only while connected.
 */
#include "SellerRules.h"

#include "common/WorkState.h"

SellerRules SellerRules::of(const TGLState &work, const Rights &rights, bool listUsable)
{
    return {JournalRules::of(work, rights), work.Connected && listUsable};
}
