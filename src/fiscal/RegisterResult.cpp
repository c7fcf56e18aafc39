/*
 * Builds the result a register call reports when it ends without error.
 */
#include "RegisterResult.h"

RegisterResult RegisterResult::success()
{
    return {0, QStringLiteral("Ошибок нет")};
}
