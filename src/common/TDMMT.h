#pragma once

#include "TMETADATA.h"

#include <QSqlDatabase>
#include <memory>

// The metadata data module: holds the program's one metadata object, made
// and loaded at login in the interface language.
class TDMMT
{
public:
    TDMMT();
    ~TDMMT();

    // "_ENG" with the English interface, else "_RUS".
    static QString LanguageSuffix();

    // Makes a new metadata object and loads it; throws DatabaseError, and then
    // the object loaded before (if any) stays.
    void LoadMetadata(const QSqlDatabase &db, const QString &languageSuffix = LanguageSuffix());
    // Forgets the metadata (at disconnect).
    void Clear();

    // Null until loaded.
    const TMETADATA *Metadata() const { return m_metadata.get(); }

private:
    std::unique_ptr<TMETADATA> m_metadata;
};
