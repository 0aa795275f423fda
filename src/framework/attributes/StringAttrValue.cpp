/*
 * Loading and assigning share one path: memory, then the store, then the subscribers, who run
 * after both are updated.
 */
#include "framework/attributes/StringAttrValue.h"

#include "platform/store/KeyValueStore.h"

namespace pipette {

void StringAttrValue::Init() { Value(AttrStore().getString(Name, Default)); }

void StringAttrValue::Value(const std::string& value) {
    m_value = value;
    AttrStore().setString(Name, value);
    onChanged.Invoke(m_value);
}

} // namespace pipette
