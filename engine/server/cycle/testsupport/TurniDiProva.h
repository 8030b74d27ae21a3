#pragma once

// Turns that only write down that they ran, in place of the engine's, for the tests of the cycle's frame:
//     Registro registro;
//     TurniDiProva::Installa(engine, registro);
//     ProvaObjVelmora::TimerServer_TimerEvent(engine);
//     // registro: "giro 1", "sorveglianza fax", "sorveglianza email", "stampa", ...

#include "engine/server/testsupport/ProvaObjVelmora.h"

#include <QStringList>
#include <functional>

using Registro = QStringList;

class TurniDiProva {
public:
    // What the print turn does at each call (nothing by default): the test's own steps.
    using Azione = std::function<EsitoTurnoStampa()>;

    // Ownership passes to the engine and the turns held before are destroyed, so this must not be
    // called from inside a running turn. TurnoPeriodico is not replaced here; a test that wants
    // its own sets it with setTurnoPeriodico.
    static void Installa(ObjVelmora& engine, Registro& registro, Azione stampa = {})
    {
        ProvaObjVelmora::setTurnoStampa(engine, std::make_unique<Stampa>(registro, std::move(stampa)));
        ProvaObjVelmora::setTurnoFax(engine, std::make_unique<Fax>(registro));
        ProvaObjVelmora::setLavoriFaxPeriodici(engine, std::make_unique<FaxPeriodici>(registro));
        ProvaObjVelmora::setTurnoEmail(engine, std::make_unique<Email>(registro));
        ProvaObjVelmora::setTurnoNotifica(engine, std::make_unique<Notifica>(registro));
        ProvaObjVelmora::setManutenzione(engine, std::make_unique<Manutenzione>(registro));
    }

    struct Stampa final : TurnoStampa {
        Stampa(Registro& r, Azione a) : registro(r), azione(std::move(a)) {}
        EsitoTurnoStampa Turno() override
        {
            registro << QStringLiteral("stampa");
            // The word is written before the action runs, so entries the action adds to the same
            // list come after "stampa". Calling an empty std::function would throw, hence the test
            // and the plain Prosegui.
            return azione ? azione() : EsitoTurnoStampa::Prosegui;
        }
        Registro& registro;
        Azione azione;
    };
    struct Fax final : TurnoFax {
        explicit Fax(Registro& r) : registro(r) {}
        void FotografiaLinea() override { registro << QStringLiteral("fotografia linea"); }
        void SorveglianzaLinea() override { registro << QStringLiteral("sorveglianza fax"); }
        void Turno() override { registro << QStringLiteral("fax"); }
        Registro& registro;
    };
    struct FaxPeriodici final : LavoriFaxPeriodici {
        explicit FaxPeriodici(Registro& r) : registro(r) {}
        void StampaCedoliniFax() override { registro << QStringLiteral("cedolini fax"); }
        void StampaCopieCartaceeFax() override { registro << QStringLiteral("copie cartacee"); }
        // Gives back the time it received and writes nothing, so a call to it leaves no trace in
        // the list.
        VbDate CalcolaOraCedolinoPeriodico(const VbDate& ultima) override { return ultima; }
        bool StampaCedoliniPeriodicoRiuscita() override
        {
            registro << QStringLiteral("cedolino periodico");
            return riuscita;
        }
        void CreaFileDiRiepilogo() override { registro << QStringLiteral("riepilogo"); }
        Registro& registro;
        // Installa keeps no pointer to this object. A test that needs a failed periodic receipt
        // builds its own FaxPeriodici, sets this to false and installs it with
        // setLavoriFaxPeriodici; "cedolino periodico" is written in both cases.
        bool riuscita = true;
    };
    struct Email final : TurnoEmail {
        explicit Email(Registro& r) : registro(r) {}
        void SorveglianzaEmail() override { registro << QStringLiteral("sorveglianza email"); }
        // The question itself is not written down; only the steps that the cycle takes after the
        // answer show in the list.
        bool ServerEmailPronto() override { return pronto; }
        void TurnoAttesaPdf() override { registro << QStringLiteral("attesa pdf"); }
        void TurnoAvvioPdf() override { registro << QStringLiteral("avvio pdf"); }
        void TurnoInvio() override { registro << QStringLiteral("invio email"); }
        void StampaCedoliniEmail() override { registro << QStringLiteral("cedolini email"); }
        Registro& registro;
        // Set to false on an Email built by the test and installed with setTurnoEmail, it shows
        // what the cycle does while the e-mail server is not ready.
        bool pronto = true;
    };
    struct Notifica final : TurnoNotifica {
        explicit Notifica(Registro& r) : registro(r) {}
        void InviaNotificheDocumenti() override { registro << QStringLiteral("notifiche"); }
        Registro& registro;
    };
    struct Manutenzione final : ManutenzioneCode {
        explicit Manutenzione(Registro& r) : registro(r) {}
        void Esegui() override { registro << QStringLiteral("manutenzione"); }
        Registro& registro;
    };
};
