#pragma once

#include "core/deployment_settings.h"
#include "core/market/market_exercise.h"

#include <QByteArray>
#include <QString>

namespace qv {

struct MarketPage {
    QString head;
    QString body;
    QString foot;
};

MarketPage buildMarketPage(const MarketExercise &exercise, const DeploymentSettings &settings);

// The page file: Windows-1252, head, body and foot each followed by CR LF.
QByteArray marketPageFile(const MarketPage &page);

// marketPageFile(buildMarketPage(exercise, settings)), with the templates
// encoded once for a batch.
QByteArray marketPageBytes(const MarketExercise &exercise, const DeploymentSettings &settings);

QString marketHeadTemplate(const DeploymentSettings &settings);
QString marketFootTemplate(const DeploymentSettings &settings);

} // namespace qv
