/*
 * Combines several operations into one that can be waited for as a whole; completion is worked out
 * from the held list at each query, not stored.
 */
#pragma once
// Done when every operation it holds is done (at once for none).
#include <initializer_list>
#include <string>
#include <vector>

#include "core/tasks/AsyncController.h"

class AsyncController::WaitAllOperation : public AsyncController::BaseOperation {
public:
    explicit WaitAllOperation(std::vector<OperationPtr> operations) : operationList(std::move(operations)) {}
    WaitAllOperation(std::initializer_list<OperationPtr> operations) : operationList(operations) {}

    bool IsDone() const override;
    // Does not advance the held operations; whatever drives them has to do so elsewhere.
    bool Update() override { return false; }
    std::string ToString() const override;
    const std::vector<OperationPtr>& Operations() const { return operationList; }

private:
    std::vector<OperationPtr> operationList;
};
