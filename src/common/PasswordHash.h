#pragma once

#include <QString>

// Users' passwords are kept as salted PBKDF2-HMAC-SHA256 hashes:
// "pbkdf2-sha256$<iterations>$<salt hex>$<key hex>", never in clear text.
namespace PasswordHash {

QString make(const QString &password, int iterations = 10000);

// True when password gives the stored hash; false for anything else,
// including a value that is not a hash at all.
bool verify(const QString &password, const QString &stored);

// The hash of password under the settings of a stored one
// ("pbkdf2-sha256$<iterations>$<salt hex>", the stored hash without its key):
// what the database compares at login without ever showing its hash. Empty
// when the settings are not such.
QString derive(const QString &password, const QString &settings);

} // namespace PasswordHash
