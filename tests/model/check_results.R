# Reads ursm2.rdat as a biologist would, and works the population and the objective out again from what is in it.
# The argument is the number of tetracycline estimates.
r <- dget("ursm2.rdat")
same <- function(a, b) isTRUE(all.equal(a, b, tolerance = 1e-5, check.attributes = FALSE))
m <- r$t.a.mats
h <- r$comp.mats
years <- as.character(1985:2013)

stopifnot(
  identical(names(r), c("info", "parms", "like", "t.a.mats", "comp.mats", "food", "hunters", "tetracycline",
                        "t.series", "a.series")),
  r$info$species == "Black bear", length(r$parms) == 20, r$parms$Nyears == 29, r$parms$Nages == 11,
  length(m) == 10, all(sapply(m, function(x) identical(dimnames(x), list(years, as.character(0:10))))),
  length(h) == 4, all(sapply(h, function(x) identical(dimnames(x), list(years, as.character(1:11))))),
  all(sapply(r[6:10], is.data.frame)),
  identical(rownames(r$food), years), identical(rownames(r$t.series), years), r$hunters$hunters.ob[1] == 4.108,
  same(r$a.series$age, 0:10), is.na(r$t.series$lognormal.cub.devs[1]),
  nrow(r$tetracycline) == as.integer(commandArgs(TRUE)), ncol(r$tetracycline) == 5)

# Yearlings have age covariates of 0 in the example.
eta <- with(r$parms, beta0 + beta.food * r$food$food.ob + beta.hunter * r$hunters$hunters.ob + r$t.series$harv.devs)
stopifnot(
  same(m$harv.rates.female[, "1"], 1 - exp(-exp(eta))),
  same(m$harv.rates.male[, "1"], 1 - exp(-exp(eta + r$parms$beta.male))),
  same(m$surv.rates.male[1, 1:3], plogis(with(r$parms, c(surv.male.cubs.logit, surv.male.age1.logit,
                                                         surv.male.age2plus.logit)))),
  same(m$surv.rates.female[1, c(1, 3)], with(r$parms, c(surv.female.cubs, surv.female.age2plus))),
  same(m$N, m$Nmale + m$Nfemale), same(m$N.midyr, m$Nmale.midyr + m$Nfemale.midyr),
  same(m$Nfemale.midyr, m$Nfemale * m$surv.rates.female),
  same(h$acomp.harvest.male.pr, m$Nmale.midyr * m$harv.rates.male),
  same(r$t.series$Ncubs[-1],
       c(m$Nfemale[-1, ] %*% r$a.series$repro.rate.mean) * exp(r$t.series$lognormal.cub.devs[-1])),
  same(r$t.series$harv.total, rowSums(h$acomp.harvest.male.pr + h$acomp.harvest.female.pr)))

chi_square <- function(observed, predicted) sum(((observed - predicted)^2 / (predicted + 1e-4))[, -1])
terms <- c(chi_square(h$acomp.harvest.male.ob, h$acomp.harvest.male.pr),
           chi_square(h$acomp.harvest.female.ob, h$acomp.harvest.female.pr),
           with(r$tetracycline, sum(((rowSums(m$N)[as.character(years)] - tetra.N.ob) / tetra.N.se)^2)),
           r$t.series$lognormal.cub.devs[29]^2)
stopifnot(same(terms, r$like[c("lk.male", "lk.female", "lk.tetra", "lk.penalty.cubs")]),
          same(sum(terms * c(1, 1, r$like["w.tetra"], 1)), r$like["lk.val"]))
