#pragma once
// NewsScrolling: a horizontal ticker on a UIAutoScrollRect. The content (wider than the viewport)
// enters from the right, leaves on the left and starts again: with w the viewport width and c the
// content width the normalised position runs from -w/(c-w) to 1 + w/(c-w) at speed / (c-w) per
// second of game time. A drag holds it; it moves on one second after the drag (and after the
// first enabling).
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

class UIAutoScrollRect;

class NewsScrolling : public Engine::Cloneable<NewsScrolling, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(NewsScrolling)
    float speed = 0.5f;
    float curPosition = 0.0f;
    float validStartPosition = 0.0f;
    float validEndPosition = 0.0f;
    float validSpeed = 0.0f;
    Engine::Ref<UIAutoScrollRect> scrollRect;
    float timer = 0.0f;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};
