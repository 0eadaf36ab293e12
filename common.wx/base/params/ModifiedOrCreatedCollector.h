#pragma once
#include "common.wx/base/params/ParameterObjectObserver.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace qzx
{
// Gathers the ids touched by an update (created objects, added or changed properties), each
// once, in the order of their first report.
class ModifiedOrCreatedCollector : public ParameterObjectObserver
{
public:
    bool OnObjectCreated(int32_t id, ParameterObject* object) override;
    bool OnPropertyChanged(int32_t id, ParameterObject* object, const wxString& name) override;
    bool OnSpare3(int32_t id, ParameterObject* object) override;
    bool OnSpare4(int32_t id, ParameterObject* object) override;

    const std::vector<int32_t>& GetIds() const { return m_ids; }
    void Clear();

private:
    void Record(int32_t id);

    std::vector<int32_t> m_ids;
    std::unordered_set<int32_t> m_seen;
};
} // namespace qzx
