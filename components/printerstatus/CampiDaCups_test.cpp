/*
 * Checks the conversion from a queue's state to a printer record without a print server, on
 * PrinterState values filled in by hand. The first test runs a table of states and reasons against
 * the status bits and the attributes. The second follows the descriptive fields and makes sure
 * that those without a source stay empty or 0.
 */
#include "components/printerstatus/CampiDaCups.h"

#include <gtest/gtest.h>

TEST(CampiDaCups, StatoEMotiviComeBitDelloSpooler)
{
    // One queue state with the status and attributes expected from it; the name appears in the
    // failure message.
    struct Caso {
        const char* nome;
        int stato;
        bool accetta;
        QStringList motivi;
        qint32 status;
        qint32 attributi;
    };
    // The expected values are written as numbers, so a changed constant is noticed. Combined cases
    // are sums of bits: stopped and not accepting is 1 + 128 = 129, no paper and open door is 16 +
    // 4194304 = 4194320. The reason "paused" adds nothing, as the 1 comes from the state.
    const Caso casi[] = {
        {"inattiva", PrinterState::Pronta, true, {"none"}, 0, 0},
        {"in stampa", PrinterState::InStampa, true, {"none"}, 0, 0},
        {"fermata", PrinterState::Ferma, true, {"paused"}, 1, 1024},
        {"non accetta lavori", PrinterState::Pronta, false, {"none"}, 128, 0},
        {"fermata e non accetta", PrinterState::Ferma, false, {}, 129, 1024},
        {"carta finita", PrinterState::Pronta, true, {"media-empty-error"}, 16, 0},
        {"carta inceppata", PrinterState::InStampa, true, {"media-jam"}, 8, 0},
        {"toner basso", PrinterState::Pronta, true, {"toner-low-warning"}, 131072, 0},
        {"toner finito", PrinterState::Pronta, true, {"toner-empty-error"}, 262144, 0},
        {"sportello aperto", PrinterState::Pronta, true, {"door-open"}, 4194304, 0},
        {"non in linea", PrinterState::Pronta, true, {"offline-error"}, 128, 0},
        {"vassoio pieno", PrinterState::Pronta, true, {"output-area-full-warning"}, 2048, 0},
        {"due motivi", PrinterState::Pronta, true, {"media-empty", "door-open-error"}, 4194320, 0},
        {"i rapporti non contano", PrinterState::Pronta, true, {"offline-report", "toner-low-report"}, 0, 0},
        {"motivi sconosciuti", PrinterState::Pronta, true, {"cups-missing-filter-warning", "media-empty-x"}, 0, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // A fresh state for each case, so that no reason carries over from the one before.
        PrinterState stato;
        stato.Stato = c.stato;
        stato.AccettaLavori = c.accetta;
        stato.Motivi = c.motivi;
        const CampiStampante campi = CampiDaCups(stato);
        EXPECT_EQ(campi.status, c.status);
        EXPECT_EQ(campi.Attributes, c.attributi);
    }
}

// Gives each source field its own value, so that a mix-up between two fields shows.
TEST(CampiDaCups, AttributiSuiCampiEIlRestoVuoto)
{
    PrinterState stato;
    stato.Nome = QStringLiteral("Ufficio");
    stato.Info = QStringLiteral("192.168.1.20 Ufficio");
    stato.Posizione = QStringLiteral("Piano 1");
    stato.Modello = QStringLiteral("Laser 9000");
    stato.Uri = QStringLiteral("socket://192.168.1.20:9100");
    stato.LavoriInCoda = 3;
    stato.Condivisa = true;
    const CampiStampante campi = CampiDaCups(stato);
    EXPECT_EQ(campi.PrinterName, stato.Nome);
    EXPECT_EQ(campi.ShareName, stato.Nome);
    EXPECT_EQ(campi.Comment, stato.Info);
    EXPECT_EQ(campi.Location, stato.Posizione);
    EXPECT_EQ(campi.DriverName, stato.Modello);
    EXPECT_EQ(campi.PortName, stato.Uri);
    EXPECT_EQ(campi.Jobs, 3);
    // Fields the conversion does not set must come out with their defaults; IPHost stays empty
    // although the URI holds an address.
    for (const QString& vuoto : {campi.ServerName, campi.IPHost, campi.SepFile, campi.PrintProcessor, campi.Datatype,
                                 campi.Parameters, campi.Description})
        EXPECT_TRUE(vuoto.isEmpty());
    for (qint32 zero : {campi.Priority, campi.DefaultPriority, campi.StartTime, campi.UntilTime, campi.AveragePPM,
                        campi.Flags})
        EXPECT_EQ(zero, 0);
    // Only the flag changes and the name stays set, so the empty share name is due to the flag
    // alone.
    stato.Condivisa = false;
    EXPECT_TRUE(CampiDaCups(stato).ShareName.isEmpty());
}
