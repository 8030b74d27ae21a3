#pragma once

#include <QByteArray>
#include <QString>

// Passwords kept protected with AES-256-GCM under a per-installation key file of mode 0600.
// The protected form is text (base64 of a version byte, nonce, cipher text and tag), safe for list-text files.
// An empty password stays empty in both directions.
class PasswordProtetta {
public:
    // Errors raised (source "PasswordProtetta").
    static constexpr long ErrorePasswordNonValida = 30001;  // "Password protetta non valida"
    static constexpr long ErroreChiave = 30002;             // the key file cannot be read or created
    static constexpr auto NomeFileChiave = "velmora.key";

    // The key file lives in cartellaChiave ("velmora.key"); it is created on first use (with the folder), and a
    // key file of the wrong size or kind is refused with ErroreChiave rather than replaced.
    explicit PasswordProtetta(QString cartellaChiave);

    QString Proteggi(const QString& chiaro) const;
    // Throws VelmoraError when the text was altered, was protected under another key, or is not a protected form.
    QString Rivela(const QString& protetto) const;

    static bool SembraProtetta(const QString& testo);

    const QString& CartellaChiave() const { return m_cartella; }

private:
    QByteArray chiave() const;
    QString m_cartella;
};
