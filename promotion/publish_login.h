#pragma once
// The login that sharing and posting go through: a plain login to the social network with the
// app's id, then a second one asking to publish. onReady runs once both have succeeded. A failed
// login removes the loading layer and shows the network's answer under ERROR; a cancelled one
// only removes the layer.
#include <functional>

namespace bj {

void publishLogin(std::function<void()> onReady);

}  // namespace bj
