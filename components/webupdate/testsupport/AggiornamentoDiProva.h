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
#include <optional>
#include <stdexcept>

// An update key pair of the test (made at run time; no private key is kept anywhere) and the writing of
// signed manifests and update folders with it. VELMORA_CHIAVE_AGGIORNAMENTO points at its public half while
// it lives, and back at what it named before after.
class AggiornamentoDiProva {
public:
    explicit AggiornamentoDiProva(const QString& cartellaChiave)
        : m_chiave(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), EVP_PKEY_free),
          m_precedente(qEnvironmentVariableIsSet("VELMORA_CHIAVE_AGGIORNAMENTO")
                           ? std::optional(qgetenv("VELMORA_CHIAVE_AGGIORNAMENTO"))
                           : std::nullopt)
    {
        if (!m_chiave)
            throw std::runtime_error("no test key");
        const std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
        PEM_write_bio_PUBKEY(bio.get(), m_chiave.get());
        char* dati = nullptr;
        const long n = BIO_get_mem_data(bio.get(), &dati);
        fileChiave = cartellaChiave + QStringLiteral("/aggiornamenti.pem");
        QFile pem(fileChiave);
        pem.open(QIODevice::WriteOnly);
        pem.write(dati, n);
        pem.close();
        qputenv("VELMORA_CHIAVE_AGGIORNAMENTO", fileChiave.toUtf8());
    }
    ~AggiornamentoDiProva()
    {
        if (m_precedente)
            qputenv("VELMORA_CHIAVE_AGGIORNAMENTO", *m_precedente);
        else
            qunsetenv("VELMORA_CHIAVE_AGGIORNAMENTO");
    }
    AggiornamentoDiProva(const AggiornamentoDiProva&) = delete;
    AggiornamentoDiProva& operator=(const AggiornamentoDiProva&) = delete;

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

    static QByteArray Sha256(const QByteArray& dati)
    {
        return QCryptographicHash::hash(dati, QCryptographicHash::Sha256).toHex();
    }
    static int CheckSum(const QByteArray& dati)
    {
        quint8 somma = 1;
        for (const char c : dati)
            somma ^= quint8(c);
        return somma;
    }

    // What the update server offers: the updater, and per customer code the date and the package.
    struct Offerta {
        QString versione = QStringLiteral("0001.0002.0000.0000");
        QByteArray aggiornatore;
        QMap<QString, std::pair<QString, QByteArray>> pacchetti;
        QByteArray altre;   // lines added at the end, signed with the rest
    };
    // The manifest of an offer: versions, dates, checksums and the digests of the server's files.
    static QByteArray Manifesto(const Offerta& offerta)
    {
        QByteArray testo = "[Ini]\r\nVersione=0001.0000.0000.0000\r\n[Novarel]\r\nVersione=" + offerta.versione.toLatin1()
                           + "\r\n[Formati]\r\n";
        for (auto p = offerta.pacchetti.begin(); p != offerta.pacchetti.end(); ++p)
            testo += p.key().toLatin1() + '=' + p.value().first.toLatin1() + "\r\n";
        testo += "[CheckSum]\r\nNovarel=" + QByteArray::number(CheckSum(offerta.aggiornatore)) + "\r\n";
        for (auto p = offerta.pacchetti.begin(); p != offerta.pacchetti.end(); ++p)
            testo += p.key().toLatin1() + '=' + QByteArray::number(CheckSum(p.value().second)) + "\r\n";
        testo += "[SHA256]\r\nNovarel.exe=" + Sha256(offerta.aggiornatore) + "\r\n";
        for (auto p = offerta.pacchetti.begin(); p != offerta.pacchetti.end(); ++p)
            testo += p.key().toLatin1() + "Formati.zip=" + Sha256(p.value().second) + "\r\n";
        return testo + offerta.altre;
    }
    // The server's folder: the manifest, its signature, the updater and each package under its server name.
    void ScriviServer(const QString& cartella, const Offerta& offerta) const
    {
        QDir().mkpath(cartella);
        const QByteArray manifesto = Manifesto(offerta);
        ScriviFile(cartella + QStringLiteral("/Novarel.ini"), manifesto);
        ScriviFile(cartella + QStringLiteral("/Novarel.ini.sig"), Firma(manifesto));
        ScriviFile(cartella + QStringLiteral("/Novarel.exe"), offerta.aggiornatore);
        for (auto p = offerta.pacchetti.begin(); p != offerta.pacchetti.end(); ++p)
            ScriviFile(cartella + u'/' + p.key() + QStringLiteral("Formati.zip"), p.value().second);
    }

    // An update folder as the web update leaves it: the updater and the package of the customer code (each
    // when given), the manifest listing them (and the extra digests given by server name), its signature.
    void Scrivi(const QString& cartella, const QMap<QString, QByteArray>& file, const QString& sigla = QStringLiteral("C01"),
                const QMap<QString, QByteArray>& altre = {}) const
    {
        QDir().mkpath(cartella);
        QByteArray manifesto = "[Ini]\r\nVersione=0001.0000.0000.0000\r\n[SHA256]\r\n";
        for (auto i = file.begin(); i != file.end(); ++i) {
            ScriviFile(cartella + QLatin1Char('/') + i.key(), i.value());
            const QString nome = i.key() == QLatin1String("Formati.zip") ? sigla + i.key() : i.key();
            manifesto += nome.toUtf8() + '=' + Sha256(i.value()) + "\r\n";
        }
        for (auto i = altre.begin(); i != altre.end(); ++i)
            manifesto += i.key().toUtf8() + '=' + i.value() + "\r\n";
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

    QString fileChiave;

private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> m_chiave;
    std::optional<QByteArray> m_precedente;
};
