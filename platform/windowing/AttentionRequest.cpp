#include "AttentionRequest.h"
#include "Attention.h"
#include <QApplication>
#include <QWidget>

AttentionRequest::AttentionRequest(QWidget *window)
{
    if (window)
        m_request = systemAttention()->request(window);
}

AttentionRequest::~AttentionRequest() = default;

std::shared_ptr<void> QtAlertAttention::request(QWidget *window)
{
    if (QGuiApplication::applicationState() != Qt::ApplicationActive)
        QApplication::alert(window, 0);
    return nullptr;
}
