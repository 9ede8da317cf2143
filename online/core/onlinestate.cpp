#include "online/core/onlinestate.h"

const OnlineState &stateOrStartValues(const OnlineState *state)
{
    static const OnlineState startValues;
    return state ? *state : startValues;
}
