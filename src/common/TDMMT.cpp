/*
 * Owns the metadata object, made at login and dropped at disconnect.
 */
#include "TDMMT.h"

#include "Language.h"

TDMMT::TDMMT() = default;
TDMMT::~TDMMT() = default;

QString TDMMT::LanguageSuffix()
{
    return InterfaceIsEnglish() ? QStringLiteral("_ENG") : QStringLiteral("_RUS");
}

void TDMMT::LoadMetadata(const QSqlDatabase &db, const QString &languageSuffix)
{
    auto metadata = std::make_unique<TMETADATA>(languageSuffix);
    metadata->Load(db);
    // The new object is swapped in only after Load returns, so a throw keeps the earlier object.
    m_metadata = std::move(metadata);
}

void TDMMT::Clear()
{
    m_metadata.reset();
}
