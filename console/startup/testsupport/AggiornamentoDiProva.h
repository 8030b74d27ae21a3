#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>
#include <stdexcept>

// An update key pair of the test (made at run time; no private key is kept anywhere) and the writing of
// signed update folders with it. VELMORA_CHIAVE_AGGIORNAMENTO points at its public half while it lives.
class AggiornamentoDiProva {
public:
    explicit AggiornamentoDiProva(const QString& cartellaChiave)
        : m_chiave(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), EVP_PKEY_free)
    {
        if (!m_chiave)
            throw std::runtime_error("no test key");
        const std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
        PEM_write_bio_PUBKEY(bio.get(), m_chiave.get());
        char* dati = nullptr;
        const long n = BIO_get_mem_data(bio.get(), &dati);
        const QString file = cartellaChiave + QStringLiteral("/aggiornamenti.pem");
        QFile pem(file);
        pem.open(QIODevice::WriteOnly);
        pem.write(dati, n);
        pem.close();
        qputenv("VELMORA_CHIAVE_AGGIORNAMENTO", file.toUtf8());
    }
    ~AggiornamentoDiProva() { qunsetenv("VELMORA_CHIAVE_AGGIORNAMENTO"); }

    QByteArray Firma(const QByteArray& dati) const
    {
        const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> c(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        size_t lunghezza = 0;
        EVP_DigestSignInit(c.get(), nullptr, EVP_sha256(), nullptr, m_chiave.get());
        const auto* d = reinterpret_cast<const unsigned char*>(dati.constData());
        EVP_DigestSign(c.get(), nullptr, &lunghezza, d, size_t(dati.size()));
        QByteArray firma(qsizetype(lunghezza), '\0');
        EVP_DigestSign(c.get(), reinterpret_cast<unsigned char*>(firma.data()), &lunghezza, d, size_t(dati.size()));
        firma.resize(qsizetype(lunghezza));
        return firma;
    }

    // The manifest listing the files (and the extra digests given), signed.
    static QByteArray Manifesto(const QMap<QString, QByteArray>& file, const QMap<QString, QByteArray>& altri = {})
    {
        QByteArray testo = "[Ini]\r\nVersione=0001.0000.0000.0000\r\n[SHA256]\r\n";
        QMap<QString, QByteArray> tutti = altri;
        for (auto i = file.begin(); i != file.end(); ++i)
            tutti.insert(i.key(), QCryptographicHash::hash(i.value(), QCryptographicHash::Sha256).toHex());
        for (auto i = tutti.begin(); i != tutti.end(); ++i)
            testo += i.key().toUtf8() + '=' + i.value() + "\r\n";
        return testo;
    }

    // Writes the files, the manifest and its signature into the folder.
    void Scrivi(const QString& cartella, const QMap<QString, QByteArray>& file,
                const QMap<QString, QByteArray>& altri = {}) const
    {
        QDir().mkpath(cartella);
        for (auto i = file.begin(); i != file.end(); ++i)
            ScriviFile(cartella + QLatin1Char('/') + i.key(), i.value());
        const QByteArray manifesto = Manifesto(file, altri);
        ScriviFile(cartella + QStringLiteral("/Novarel.ini"), manifesto);
        ScriviFile(cartella + QStringLiteral("/Novarel.ini.sig"), Firma(manifesto));
    }

    static void ScriviFile(const QString& percorso, const QByteArray& contenuto)
    {
        QFile f(percorso);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(contenuto);
    }

    // An updater that records its arguments and folder in "<name>.args" beside the program folder's Novarel.
    static QByteArray Aggiornatore(const char* nome)
    {
        return QByteArray("#!/bin/sh\n# ") + nome
               + "\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >\"$(dirname \"$0\")/../" + nome
               + ".args.part\"\npwd >>\"$(dirname \"$0\")/../" + nome + ".args.part\"\n"
               + "mv \"$(dirname \"$0\")/../" + nome + ".args.part\" \"$(dirname \"$0\")/../" + nome + ".args\"\n";
    }

private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> m_chiave;
};
