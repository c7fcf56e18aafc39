#pragma once

#include "SampleSession.h"
#include "documents/DocumentFactory.h"

#include <QTest>

// The sample session with every kind of document allowed.
class DocumentSession : public SampleSession
{
public:
    DocumentSession()
    {
        for (int kind = 1; kind <= 31; ++kind)
            TDOSTUP.KindsAny << kind;
        TDOSTUP.KindsInsert = TDOSTUP.KindsEdit = TDOSTUP.KindsDelete = TDOSTUP.KindsAny;
    }
};
