#pragma once

// A CUPS queue that one test adds to the test server (scripts/start-test-printer) and removes again.

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUuid>

class CodaDiProva {
public:
    // A name no other test uses: the prefix and a random part.
    static QString NomeUnico(const QString& prefisso)
    {
        return prefisso + QUuid::createUuid().toString(QUuid::Id128).left(10);
    }

    // The comment is the queue's printer-info, the location its printer-location.
    explicit CodaDiProva(QString nome, const QString& uri = QStringLiteral("file:///dev/null"),
                         const QString& commento = {}, bool condivisa = false, const QString& posizione = {})
        : m_nome(std::move(nome))
    {
        QStringList argomenti{QStringLiteral("-p"), m_nome, QStringLiteral("-E"), QStringLiteral("-v"), uri,
                              QStringLiteral("-o"),
                              QStringLiteral("printer-is-shared=") + (condivisa ? "true" : "false")};
        if (!commento.isEmpty())
            argomenti << QStringLiteral("-D") << commento;
        if (!posizione.isEmpty())
            argomenti << QStringLiteral("-L") << posizione;
        m_pronta = Esegui(QStringLiteral("lpadmin"), argomenti);
    }
    ~CodaDiProva() { Esegui(QStringLiteral("lpadmin"), {QStringLiteral("-x"), m_nome}); }
    CodaDiProva(const CodaDiProva&) = delete;
    CodaDiProva& operator=(const CodaDiProva&) = delete;

    const QString& Nome() const { return m_nome; }
    // False when lpadmin failed (its message in Errore()).
    bool Pronta() const { return m_pronta; }
    const QString& Errore() const { return m_errore; }

    // Stops the queue, as an operator's cupsdisable does.
    bool Ferma() { return Esegui(QStringLiteral("cupsdisable"), {m_nome}); }

private:
    bool Esegui(const QString& comando, const QStringList& argomenti)
    {
        const QString programma = QStandardPaths::findExecutable(
            comando, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"), QStringLiteral("/sbin")});
        QProcess processo;
        processo.start(programma.isEmpty() ? comando : programma, argomenti);
        const bool riuscito = processo.waitForFinished(30000) && processo.exitStatus() == QProcess::NormalExit
                              && processo.exitCode() == 0;
        if (!riuscito)
            m_errore = comando + QStringLiteral(": ") + QString::fromLocal8Bit(processo.readAllStandardError());
        return riuscito;
    }

    QString m_nome;
    bool m_pronta = false;
    QString m_errore;
};
