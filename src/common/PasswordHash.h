#pragma once

#include <QString>

// Users' passwords are kept as salted PBKDF2-HMAC-SHA256 hashes:
// "pbkdf2-sha256$<iterations>$<salt hex>$<key hex>", never in clear text.
namespace PasswordHash {

QString make(const QString &password, int iterations = 10000);

// True when password gives the stored hash; false for anything else,
// including a value that is not a hash at all.
bool verify(const QString &password, const QString &stored);

} // namespace PasswordHash
