#pragma once

#include <QString>

// Keeps stored server passwords from being readable at a glance in the
// settings file. This is obfuscation, not encryption: the routine needs no key
// from the user, so anyone with the program can undo it; the file's owner-only
// rights are what protect it.
namespace PasswordScrambler {

// "~k1~" + base64 of the UTF-8 text XORed with a fixed byte sequence.
QString scramble(const QString &password);

// Undoes scramble(); a value without the prefix (typed by hand or kept by an
// older version) is taken as the plain password.
QString unscramble(const QString &stored);

} // namespace PasswordScrambler
