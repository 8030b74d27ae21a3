#pragma once

// The step of a web update run; a run ends in 50, 51 or 52.
enum enmNovendoStatus {
    vlwusPronto = 0,
    vlwusVerificaURL = 1,
    vlwusVerificaURLOk = 2,
    vlwusDownloadVlWebIni = 3,
    vlwusDownloadVlWebIniOk = 4,
    vlwusDownloadNovendo = 5,
    vlwusDownloadNovendoOk = 6,
    vlwusDownloadVlWebFormati = 7,
    vlwusDownloadVlWebFormatiOk = 8,
    vlwusVerificaDownload = 9,
    vlwusVerificaDownloadOk = 10,
    vlwusControlloTerminato = 50,
    vlwusControlloErrore = 51,
    vlwusAnnullato = 52,
};
