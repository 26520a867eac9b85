#pragma once
// The cloud-messaging wrapper's place on the Firebase wrapper. The game sends and receives no
// messages, so it holds nothing and nothing creates one.

namespace Vorn::Extensions::FirebaseWrapper_8_4 {

class CloudMessagingController {};

}  // namespace Vorn::Extensions::FirebaseWrapper_8_4
