#pragma once

#include "platform/dialup/ImpostazioniPpp.h"
#include "platform/dialup/RubricaPpp.h"

#include <QString>
#include <QStringList>

class QWidget;

// The entry commands of the component and of its window: create and edit through our template dialog
// (windows/VociDialupFinestre.cpp), delete and rename. Each answers True when done; a refusal (an unwritable
// folder among them) answers False and is logged.
class VociDialup {
public:
    explicit VociDialup(const ImpostazioniPpp& impostazioni);

    QStringList Elenco() const { return m_rubrica.Elenco(); }
    bool Crea(QWidget* proprietario) const;
    bool Modifica(QWidget* proprietario, const QString& nome) const;
    bool Elimina(const QString& nome) const;
    bool Rinomina(const QString& nome, const QString& nuovoNome) const;

private:
    bool scrivibile(const char* comando) const;
    static bool esito(const char* comando, const QString& nome, const QString& motivo);

    QString m_cartella;
    RubricaPpp m_rubrica;
};
