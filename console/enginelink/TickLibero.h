#pragma once

#include "console/enginelink/ScansioneArrivi.h"
#include "components/webupdate/objNovendo.h"

#include <QString>
#include <memory>

class BlocchiGestore;
class ObjLogs;
class ObjVelmora;
struct Settaggi;
struct StatoCollegamento;

// The console's timed duties at each idle event of the engine: the uptime, the web update, the periodic
// restart, the engine's shutdown request, the arrival folders, the list refresh and the fax-modem service's
// restart after an error.
class TickLibero {
public:
    TickLibero(BlocchiGestore& blocchi, ObjVelmora& engine, ObjLogs& log, const Settaggi& settaggi,
               StatoCollegamento& stato, QString cartellaConsole);
    ~TickLibero();

    void mobjctVelmora_ObjVelmoraLibero();

    // The web update under way (mobjctNovendo); nullptr when none runs.
    objNovendo* Aggiornamento() const { return m_novendo.get(); }

private:
    void Corpo();
    void AggiornamentoWeb();
    void RiavviaServizioFax();

    BlocchiGestore& m_blocchi;
    ObjVelmora& m_engine;
    const Settaggi& m_settaggi;
    StatoCollegamento& m_stato;
    QString m_cartellaConsole;
    ScansioneArrivi m_scansione;
    std::unique_ptr<objNovendo> m_novendo;
};
