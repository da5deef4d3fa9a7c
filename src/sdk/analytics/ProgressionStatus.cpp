/*
 * Gives the log word for a progression status, or "unknown" for a value outside the enum.
 */
#include "sdk/analytics/ProgressionStatus.h"

namespace sdk {

const char* ToString(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Started:
      return "started";
    case ProgressionStatus::Completed:
      return "completed";
    case ProgressionStatus::Failed:
      return "failed";
  }
  return "unknown";
}

}  // namespace sdk
